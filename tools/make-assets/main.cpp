// make-assets <resource folder> <data folder>: writes the images and the beep that the program
// opens by relative path into <resource folder>/icon and /wave, and the desktop's icon of the
// program into the hicolor theme below <data folder>. The output depends on nothing but this code.
#include "artwork.h"
#include "encoders.h"
#include "png.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Asset {
    std::string path;
    std::function<assets::Bytes()> make;
};

assets::Bytes bmp(assets::Canvas (*draw)()) {
    return assets::encodeBmp(draw());
}

const std::vector<Asset> kAssets = {
    {"icon/buho1.bmp", [] { return bmp(assets::lessOrEqualSign); }},
    {"icon/buho2.bmp", [] { return bmp(assets::warningSign); }},
    {"icon/record1.ico", [] { return assets::encodeIco(assets::recordDot()); }},
    {"icon/btn_power.bmp", [] { return bmp(assets::buttonFace); }},
    {"icon/btn_mode.bmp", [] { return bmp(assets::buttonFace); }},
    {"icon/btn_zero.bmp", [] { return bmp(assets::buttonFace); }},
    {"icon/btn_trig.bmp", [] { return bmp(assets::buttonFace); }},
    {"icon/btn_record.ico", [] { return assets::encodeIco(assets::recordButton()); }},
    {"icon/btn_open.bmp", [] { return bmp(assets::buttonFace); }},
    {"icon/picture2.bmp", [] { return bmp(assets::banner); }},
    {"icon/picture.bmp", [] { return bmp(assets::magnet); }},
    {"wave/beep.wav", [] { return assets::encodeWav(assets::beep(), assets::kBeepRate); }},
};

// The desktop's icon at the sizes of the hicolor theme that menus, panels and docks ask for.
std::vector<Asset> dataAssets() {
    std::vector<Asset> icons;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        icons.push_back({"icons/hicolor/" + side + "x" + side + "/apps/qv538-monitor.png",
                         [size] { return assets::encodePng(assets::programIcon(size)); }});
    }
    return icons;
}

bool write(const std::filesystem::path& file, const assets::Bytes& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !ec && out.good();
}

bool writeAll(const std::filesystem::path& folder, const std::vector<Asset>& list) {
    for (const Asset& a : list) {
        if (!write(folder / a.path, a.make())) {
            std::cerr << "make-assets: cannot write " << (folder / a.path).string() << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: make-assets <resource folder> <data folder>\n";
        return 2;
    }
    return writeAll(argv[1], kAssets) && writeAll(argv[2], dataAssets()) ? 0 : 1;
}
