#pragma once

/// The game's `engine::LoadingCallback`: draws and presents the title and the progress.
void loadingCallback(const wchar_t* stageText, float progress, void* user);
