/*
 * Turns file names into images through the installed loader and caches the results, pictures by
 * file name and rendered text by font, size and string. A load that fails yields a placeholder
 * image instead of null, and that is cached too. With decoding put off until the first draw,
 * loadPicture records only size and path, and picturePixels fills in the pixels when first asked.
 * The loader, the decoding mode, both caches and the names already reported live in one shared
 * state.
 */
#include "engine/assets.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/services.h"
#include "internal.h"

namespace engine {
namespace {

struct AssetState {
    AssetLoader* loader = nullptr;
    PictureDecoding decoding = PictureDecoding::AtLoad;
    std::map<std::string, ImagePtr> pictures;
    std::map<std::tuple<std::string, float, std::string>, ImagePtr> texts;
    // Holds file names only, so a name that fails both as a picture and as a font is logged once.
    std::set<std::string> reported;
};

AssetState& state() {
    static AssetState s;
    return s;
}

// Labels whose text changes often would otherwise grow the cache without end.
constexpr std::size_t kMaxCachedTexts = 256;

// Magenta and black squares: impossible to mistake for real art.
void paintPlaceholder(Image& img) {
    img.placeholder = true;
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    constexpr int kSquare = 8;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Integer division numbers the squares: pixel (8, 0) gives 1 + 0, odd, so black; pixel
            // (8, 8) gives 1 + 1, even, so magenta.
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
}

ImagePtr makePlaceholderPicture(const std::string& file) {
    auto img = std::make_shared<Image>();
    img->width = static_cast<int>(kPlaceholderSize.width);
    img->height = static_cast<int>(kPlaceholderSize.height);
    img->file = file;
    paintPlaceholder(*img);
    return img;
}

// Width and height are valid from the start, while the pixels stay empty until picturePixels
// decodes the source path.
ImagePtr makePendingPicture(const std::string& file, const std::string& path, int width, int height) {
    auto img = std::make_shared<Image>();
    img->width = width;
    img->height = height;
    img->file = file;
    img->pending = true;
    img->source = path;
    return img;
}

// The image has no width and no pixels but keeps a height: size 17.5 gives 18.
ImagePtr makeEmptyText(const std::string& fontFile, float size) {
    auto img = std::make_shared<Image>();
    img->width = 0;
    img->height = static_cast<int>(std::ceil(size));
    img->placeholder = true;
    img->file = fontFile;
    return img;
}

}  // namespace

void setAssetLoader(AssetLoader* loader) {
    // A new loader means a new set of files: forget what the old one gave,
    // and let a file that fails again be reported again.
    AssetState& s = state();
    s.loader = loader;
    s.pictures.clear();
    s.texts.clear();
    s.reported.clear();
    detail::clearParticleDefinitions();
}

AssetLoader* getAssetLoader() { return state().loader; }

void setPictureDecoding(PictureDecoding mode) { state().decoding = mode; }
PictureDecoding getPictureDecoding() { return state().decoding; }

// The loader, the decoding mode and the reported names stay, so a file that fails again is not
// logged again. Images still held elsewhere outlive the cache through their shared pointers.
void clearAssetCache() {
    state().pictures.clear();
    state().texts.clear();
    detail::clearParticleDefinitions();
}

ImagePtr loadPicture(const std::string& file) {
    AssetState& s = state();
    auto it = s.pictures.find(file);
    if (it != s.pictures.end()) return it->second;

    ImagePtr result;
    if (!s.loader) {
        reportBadAsset("picture", file, "no asset loader installed");
    } else {
        const std::string path = s.loader->resolve(file);
        int width = 0, height = 0;
        if (path.empty()) {
            reportBadAsset("picture", file, "file not found");
        } else if (!s.loader->readPictureSize(path, width, height)) {
            reportBadAsset("picture", file, "not a readable PNG or JPG");
        } else if (width > kMaxPictureSide || height > kMaxPictureSide) {
            // Oversized pictures are refused before loadImage is called; a side of exactly
            // kMaxPictureSide passes.
            reportBadAsset("picture", file,
                           std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                               std::to_string(kMaxPictureSide) + " on a side");
        } else if (s.decoding == PictureDecoding::OnFirstDraw) {
            // Checking now lets a damaged file become a placeholder at load time instead of at the
            // first draw.
            if (s.loader->looksWhole(path))
                result = makePendingPicture(file, path, width, height);
            else
                reportBadAsset("picture", file, "not a readable PNG or JPG");
        } else if (std::shared_ptr<Image> img = s.loader->loadImage(path)) {
            img->file = file;
            result = std::move(img);
        } else {
            reportBadAsset("picture", file, "not a readable PNG or JPG");
        }
    }
    // Caching the failure as well means later calls return the same placeholder without asking the
    // loader again.
    if (!result) result = makePlaceholderPicture(file);
    s.pictures.emplace(file, result);
    return result;
}

// A null image gives a shared empty vector. Otherwise the reference points into the image, so it
// is valid only while the image lives.
const std::vector<std::uint8_t>& picturePixels(const ImagePtr& image) {
    static const std::vector<std::uint8_t> kNone;
    if (!image) return kNone;
    if (!image->pending) return image->pixels;
    // Pictures are made here, never const: filling in what was left for
    // later changes nothing that anyone has read.
    Image& img = const_cast<Image&>(*image);
    // Cleared before decoding, so the attempt is made once, whether it succeeds or not.
    img.pending = false;
    AssetLoader* loader = state().loader;
    std::shared_ptr<Image> decoded = loader ? loader->loadImage(img.source) : nullptr;
    // The size was handed out when the picture was loaded, so decoded pixels of another size are
    // rejected; the placeholder is then painted at the size already promised.
    if (decoded && decoded->width == img.width && decoded->height == img.height) {
        img.pixels = std::move(decoded->pixels);
    } else {
        reportBadAsset("picture", img.file, "not a readable PNG or JPG");
        paintPlaceholder(img);
    }
    img.source.clear();
    return img.pixels;
}

ImagePtr loadText(const std::string& fontFile, float size, const std::string& text) {
    AssetState& s = state();
    // Sizes are compared exactly, so the same text at 24 and 24.5 takes two entries.
    auto key = std::make_tuple(fontFile, size, text);
    auto it = s.texts.find(key);
    if (it != s.texts.end()) return it->second;

    ImagePtr result;
    if (!s.loader) {
        reportBadAsset("font", fontFile, "no asset loader installed");
    } else {
        const std::string path = s.loader->resolve(fontFile);
        if (path.empty()) {
            reportBadAsset("font", fontFile, "file not found");
        } else if (std::shared_ptr<Image> img = s.loader->renderText(path, size, text)) {
            img->file = fontFile;
            result = std::move(img);
        } else {
            reportBadAsset("font", fontFile, "not a readable TrueType font");
        }
    }
    if (!result) result = makeEmptyText(fontFile, size);
    // The whole cache is dropped once it holds 256 entries, just before the next new text goes in.
    // Labels that hold an image keep it.
    if (s.texts.size() >= kMaxCachedTexts) s.texts.clear();
    s.texts.emplace(std::move(key), result);
    return result;
}

void reportBadAsset(const char* what, const std::string& file, const std::string& reason) {
    // The insert reports false in second when the name is already present, which ends the call
    // before logging.
    if (!state().reported.insert(file).second) return;
    logTag(LogLevel::Warning, "assets", "cannot read %s \"%s\": %s", what, file.c_str(), reason.c_str());
}

}  // namespace engine
