#pragma once

/// A skinned model in which one white triangle, around the origin, hangs on the bone "Hand". The
/// animation, which gives no ticks per second, moves "Arm" along x by 1 a second for 8 seconds.
inline constexpr const char* ARM_MODEL = R"(xof 0303txt 0032
Frame Arm {
  Frame Hand { FrameTransformMatrix { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 5, 0, 1;; } }
}
Frame Skin {
  Mesh {
    3; -1; -1; 0;, 0; 2; 0;, 1; -1; 0;;
    1; 3; 0, 1, 2;;
    MeshTextureCoords { 3; 0; 1;, 0.5; 0;, 1; 1;; }
    MeshMaterialList { 1; 1; 0;
      Material { 1; 1; 1; 1;; 0; 0; 0; 0;; 0; 0; 0;; TextureFilename { "C:\\art\\Sleeve.dds"; } }
    }
    SkinWeights { "Hand"; 3; 0, 1, 2; 1, 1, 1; 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -5, 0, 1;; }
  }
}
AnimationSet { Animation { { Arm } AnimationKey { 2; 2; 0; 3; 0, 0, 0;;, 200; 3; 8, 0, 0;;; } } }
)";
