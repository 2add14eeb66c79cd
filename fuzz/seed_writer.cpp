// Writes the seeds of the archive and server-file harnesses that are made
// rather than kept: the demo project as `nbpack build` reads it, the project
// `nbpack new --screen-gallery` starts, one that names a font and an image,
// and the hostile shapes the core tests
// load (reference bombs, a control id near the bottom of the int range, HTML
// texts of many elements or ampersands). Each fuzz run starts from them.
//
// Usage: fuzz_seed_writer <source folder> <corpus folder>
// writes <corpus folder>/archive/* and <corpus folder>/server_xml/*.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/project/project_file.h"
#include "hostile_project_files.h"
#include "new_project.h"
#include "project_xml_reader.h"
#include "screen_gallery.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return Write(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <source folder> <corpus folder>\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path archive = fs::path(argv[2]) / "archive";
    const fs::path serverXml = fs::path(argv[2]) / "server_xml";
    fs::create_directories(archive);
    fs::create_directories(serverXml);

    const nbpack::ProjectFolderRead demo = nbpack::ReadProjectFolder((source / "examples" / "demo").string());
    if (!demo.Ok()) {
        for (const std::string& error : demo.errors) std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    nb::ProjectData gallery = nbpack::NewProject("Screen Gallery", "0123456789ABCDEF0123456789ABCDEF");
    nbpack::AddScreenGallery(gallery);
    // Neither names a font or an image; this one does.
    nb::ProjectData fontAndImage;
    nb::CQBTTFInfo font;
    font.fontName = "Sample Sans";
    font.fontData.assign(64, 0x5A);
    fontAndImage.fonts.push_back(font);
    nb::CImageInfo image;
    image.name = "Banner";
    image.storedPath = "C:\\Design\\banner.bmp";
    fontAndImage.images.push_back(image);

    // The HTML texts have the reported shape at a smaller size: libFuzzer
    // makes inputs as long as its longest seed, and fuzzes slower for it.
    // The core tests convert the full sizes.
    const auto nearIntMin = nb::hostile::ScreenWithButton(nb::hostile::kControlIdNearIntMin);
    const auto stylePairs = nb::hostile::HtmlTextScreen(nb::hostile::HtmlOfStylePairs(4000));
    const auto ampersands = nb::hostile::HtmlTextScreen(nb::hostile::HtmlOfAmpersands(60000));
    const bool written = Write(archive / "demo_project", nb::WriteProjectFile(demo.project)) &&
                         Write(archive / "screen_gallery_project", nb::WriteProjectFile(gallery)) &&
                         Write(archive / "font_and_image_project", nb::WriteProjectFile(fontAndImage)) &&
                         Write(archive / "language_reference_bomb", nb::hostile::LanguageReferenceBomb()) &&
                         Write(archive / "session_variable_references", nb::hostile::SessionVariableReferences()) &&
                         Write(archive / "control_id_near_int_min", nb::hostile::ProjectShowing(nearIntMin)) &&
                         Write(archive / "html_style_pairs", nb::hostile::ProjectShowing(stylePairs)) &&
                         Write(archive / "html_ampersands", nb::hostile::ProjectShowing(ampersands)) &&
                         Write(serverXml / "control_id_near_int_min.xml", nb::hostile::ServerFileShowing(nearIntMin)) &&
                         Write(serverXml / "html_style_pairs.xml", nb::hostile::ServerFileShowing(stylePairs));
    if (!written) {
        std::fprintf(stderr, "fuzz_seed_writer: could not write the seeds under %s\n", argv[2]);
        return 1;
    }
    return 0;
}
