// Cuts one frame out of a sprite sheet of the asset pack and writes it centred on a transparent
// square, scaled to fit: the desktop package's application icon.
//   desktopicon SHEET.plist FRAME SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/PropertyList.h"

namespace {

// Returns 1 so that main can print the reason and end with a failing exit status in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "desktopicon: %s\n", message.c_str());
    return 1;
}

// The frame's rectangle in the sheet, from "{{x,y},{w,h}}"; nothing for a missing or rotated frame.
bool frameRect(const std::string& plistPath, const std::string& frame, SDL_Rect& rect, std::string& texture) {
    eng::ValueMap sheet = eng::PropertyList::readDictionary(plistPath);
    const eng::ValueMap& frames = sheet["frames"].asValueMap();
    auto found = frames.find(frame);
    if (found == frames.end() || !found->second.isMap()) return false;
    const eng::ValueMap& entry = found->second.asValueMap();
    auto rotated = entry.find("rotated");
    // The blit in main copies an upright rectangle and can't turn it back, so a rotated frame is
    // refused.
    if (rotated != entry.end() && rotated->second.asBool()) return false;
    auto text = entry.find("frame");
    if (text == entry.end()) return false;
    // All four numbers must parse. A partial match may already have changed rect, so callers may
    // use it only after a true result.
    if (std::sscanf(text->second.asString().c_str(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.w, &rect.h) != 4)
        return false;
    const eng::ValueMap& metadata = sheet["metadata"].asValueMap();
    auto file = metadata.find("textureFileName");
    // Without a texture name in the metadata, the plist's own name is used: "art/ui.plist" gives
    // "ui.png". The folder is left out because main adds it.
    texture = file != metadata.end() ? file->second.asString()
                                     : std::filesystem::path(plistPath).replace_extension(".png").filename().string();
    // An empty frame is refused here, since main divides by the longer side.
    return rect.w > 0 && rect.h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail("usage: desktopicon SHEET.plist FRAME SIZE OUT.png");
    const std::string plistPath = argv[1];
    const int size = std::atoi(argv[3]);
    // Text that isn't a number becomes 0 in atoi and is refused here too.
    if (size < 16 || size > 1024) return fail("SIZE must be 16 … 1024");
    SDL_Rect source{};
    std::string texture;
    if (!frameRect(plistPath, argv[2], source, texture))
        return fail(std::string("no unrotated frame ") + argv[2] + " in " + plistPath);
    const std::string sheetPath = (std::filesystem::path(plistPath).parent_path() / texture).string();
    SDL_Surface* sheet = IMG_Load(sheetPath.c_str());
    if (!sheet) return fail("cannot read " + sheetPath + ": " + IMG_GetError());
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    // Copies colour and alpha as they are, instead of blending them onto the transparent icon.
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
    // The longer side fills the square: a 128x64 frame at size 64 gets scale 0.5, becomes 64x32
    // and sits at y = 16.
    const float scale = static_cast<float>(size) / static_cast<float>(std::max(source.w, source.h));
    SDL_Rect target{0, 0, static_cast<int>(source.w * scale), static_cast<int>(source.h * scale)};
    target.x = (size - target.w) / 2;
    target.y = (size - target.h) / 2;
    // The PNG is written only if the blit succeeded.
    const bool drawn = SDL_BlitScaled(sheet, &source, icon, &target) == 0 && IMG_SavePNG(icon, argv[4]) == 0;
    // The message is copied before the surfaces are freed, so later SDL calls can't replace it.
    const std::string error = drawn ? "" : SDL_GetError();
    SDL_FreeSurface(icon);
    SDL_FreeSurface(sheet);
    return drawn ? 0 : fail(std::string("cannot write ") + argv[4] + ": " + error);
}
