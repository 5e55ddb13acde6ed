// Makes the demos' models and textures during the build: generator FOLDER
#include "demo/generator/assets.h"

#include <iostream>

int main(int argc, char** argv)
{
    try {
        const std::filesystem::path res = argc > 1 ? argv[1] : "res";
        demo::writeHero(res / "x");
        demo::writeCourtyard(res / "courtyard");
        demo::writeArena(res / "level00");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
