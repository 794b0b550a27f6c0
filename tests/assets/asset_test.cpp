// Checks the committed assets: every file the game names is listed in
// assets/MANIFEST.txt, exists, and opens with the library the game uses to
// read it, at the size the manifest gives.
//
// Index: manifest reading; the names the game uses (patterns and fixed
// names); SDL fixture; tests.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build has to define this macro as the path of the assets folder; every file below is opened
// relative to it.
const fs::path kAssetDir = VELMORA_ASSET_DIR;

// ---------------------------------------------------------------- manifest

struct Entry {
    std::string name;
    std::string kind;
    // What this holds depends on the kind: "768x1024" for a picture, a length in seconds for an
    // mp3, and for a plist the file name of its particle texture.
    std::string size;
};

// "name kind size" per line; names may hold spaces, so the last two fields
// are split off from the right.
std::vector<Entry> readManifest() {
    std::vector<Entry> entries;
    // A manifest that cannot be opened gives no lines and so an empty list; the size check in
    // EveryManifestEntryExistsWithAKnownKind is what reports that.
    std::ifstream in(kAssetDir / "MANIFEST.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // For "Good Job.mp3 mp3 0.7", b is the space before 0.7 and a the one before the second
        // mp3, so the name keeps its own space.
        const auto b = line.rfind(' ');
        // With no space in the line, b is npos and is passed on to a, so the one check below
        // covers lines with no space and lines with a single one.
        const auto a = b == std::string::npos ? b : line.rfind(' ', b - 1);
        if (a == std::string::npos) {
            // A non-fatal failure: the line is skipped and reading goes on, so one run reports all
            // the malformed lines.
            ADD_FAILURE() << "malformed manifest line: " << line;
            continue;
        }
        entries.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return entries;
}

std::vector<Entry> entriesOfKind(const std::vector<Entry>& all, const std::string& kind) {
    std::vector<Entry> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const Entry& e) { return e.kind == kind; });
    return out;
}

std::string path(const std::string& name) { return (kAssetDir / name).string(); }

// ---------------------------------------------------------------- names the game uses

// A file-name pattern with one or two %d and the range the game fills in.
struct Pattern {
    // Holds at least one %d; expand fills the first from firstFrom to firstTo, both included.
    const char* format;
    int firstFrom, firstTo;
    int secondFrom = 0, secondTo = -1;  // unused for one %d
};

// Patterns may overlap each other and kFixedNames, because gameNames gathers them in a set. The
// two L2_fruit rows give 4 and 12 names, of which 3 are the same, so 13 files. Adding a row here
// makes its files required in the manifest.
const Pattern kPatterns[] = {
    {"ls_level_%d.png", 1, 8},
    {"L1_PanelBtn%d.png", 1, 6},
    {"L1_usetool%d.png", 1, 6},
    {"L2_bottel_anim%d.png", 1, 5},
    {"L2_bread_eat%d.png", 1, 6},
    {"L2_bread_veg%d.png", 1, 17},
    {"L2_fruit%d_1.png", 1, 4},
    {"L2_fruit%d_%d.png", 1, 3, 1, 4},  // eating frames; fruit 4 shrinks instead
    {"L2_gas%d.png", 1, 2},
    {"L2_gas%d_1.png", 1, 2},
    {"L2_mixcer_anim%d.png", 1, 4},
    {"L2_jar_melon%d.png", 0, 6},
    {"L2_oilanim%d.png", 1, 5},
    {"L2_panel_th%d.png", 1, 4},
    {"L2_soup_pan%d.png", 0, 14},  // 0 at rest, 1 to 13 pouring, 14 the soup in the bowl
    {"L2_thumb%d.png", 1, 4},
    {"RD_Panel_btn%d.png", 1, 3},
    {"RD_Btn_wall_%d.png", 1, 10},
    {"RD_Btn_Cake_%d.png", 1, 10},
    {"RD_Btn_Floor_%d.png", 1, 10},
    {"RD_wall_%d.png", 1, 10},
    {"RD_Cake_%d.png", 1, 10},
    {"RD_Floor_%d.png", 1, 10},
    {"L4_Eyebro%d.png", 1, 2},
    {"L4_Panel_btn%d.png", 1, 6},
    {"L4_cream%d.png", 1, 3},
    {"L4_dress%d.png", 1, 3},
    {"L5_Tap%d.png", 1, 3},
    {"L5_Water%d.png", 2, 3},
    {"L5_panel_tool%d.png", 1, 5},
    {"L5_useitem%d.png", 1, 5},
    {"L6_Panel_btn%d.png", 1, 8},
    {"L6_Dipper1_%d.png", 1, 5},
    {"L6_Dipper2_%d.png", 1, 4},
    {"L6_dustbin%d.png", 1, 3},
    {"L6_theether%d.png", 1, 6},
    {"L6_theether_btn%d.png", 1, 6},
    {"L6_dress%d.png", 1, 6},
    {"L6_dress_btn%d.png", 1, 6},
    {"L6_cap%d.png", 1, 6},
    {"L6_cap_btn%d.png", 1, 6},
    {"L7_panel_item%d.png", 1, 6},
    {"L7_TP_item%d.png", 1, 6},
    {"L7_usetool%d_1.png", 1, 6},
    {"L7_usetool%d_%d.png", 2, 5, 1, 6},  // the six eating frames of foods 2 to 5
    {"L7_usetool6_%d.png", 1, 4},         // the bowl emptying
    {"L3_Panel_btn%d.png", 1, 4},
    {"L3_BTN_Dress_%d.png", 1, 10},
    {"L3_BTN_Hair_%d.png", 1, 10},
    {"L3_BTN_Tiara_%d.png", 1, 5},
    {"L3_BTN_Belt_%d.png", 1, 5},
    {"L3_Dress_%d.png", 1, 10},
    {"L3_Hair_%d.png", 0, 10},
    {"L3_tiara_%d.png", 1, 5},
    {"L3_Eyebro%d.png", 1, 2},
    {"L3_balt%d_%d.png", 1, 5, 1, 4},  // belt 1 to 5 in shape 1 to 4
};

// The first "%d" of `name` replaced by n (the patterns are data, not formats).
std::string fillNumber(const std::string& name, int n) {
    // Only the first %d is replaced, so a name with two needs two calls: "L7_usetool%d_%d.png"
    // with 2 becomes "L7_usetool2_%d.png", and with 3 after that "L7_usetool2_3.png".
    const std::size_t at = name.find("%d");
    if (at == std::string::npos) return name;
    return name.substr(0, at) + std::to_string(n) + name.substr(at + 2);
}

// The second number runs fastest. The L3_balt row, 1 to 5 and 1 to 4, gives 5 * 4 = 20 names, from
// L3_balt1_1.png to L3_balt5_4.png. A first range that runs backwards gives an empty list, which
// the pattern test reports.
std::vector<std::string> expand(const Pattern& p) {
    std::vector<std::string> names;
    for (int i = p.firstFrom; i <= p.firstTo; ++i) {
        const std::string first = fillNumber(p.format, i);
        // The defaults 0 and -1 form an empty second range, which marks a pattern with one %d.
        if (p.secondTo < p.secondFrom) {
            names.push_back(first);
            continue;
        }
        for (int j = p.secondFrom; j <= p.secondTo; ++j) names.push_back(fillNumber(first, j));
    }
    return names;
}

// Every file the game names literally.
const char* const kFixedNames[] = {
    "BG_FV_Fountain_View_Finish.mp3",
    "Exitpopup_BlackBg.png",
    "Exitpopup_BtnNo.png",
    "Exitpopup_BtnYes.png",
    "Exitpopup_TitleText.png",
    "Good Job.mp3",
    "Icon-29.png",
    "L1_BG.jpg",
    "L1_Box.png",
    "L1_Eyeopen.png",
    "L1_Glass_1.png",
    "L1_Glass_2.png",
    "L1_Hand_2.png",
    "L1_Machin.png",
    "L1_Open_Lip.png",
    "L1_close_lip.png",
    "L1_heatbit.png",
    "L1_image.png",
    "L1_mom.png",
    "L1_usetool3.png",
    "L1_usetool6.png",
    "L2_Panal_bg.png",
    "L2_Plate.png",
    "L2_Progress.png",
    "L2_Progress_heart.png",
    "L2_Stor.png",
    "L2_Stor_in.png",
    "L2_bg.png",
    "L2_bottel.png",
    "L2_bottel_anim1.png",
    "L2_bowl_bottom.png",
    "L2_bowl_top.png",
    "L2_bread.png",
    "L2_bread_cheese.png",
    "L2_bread_cucumber.png",
    "L2_bread_eat1.png",
    "L2_bread_lecttuce.png",
    "L2_bread_onion.png",
    "L2_bread_tomato.png",
    "L2_bread_top.png",
    "L2_bread_tray.png",
    "L2_dish.png",
    "L2_flour_bag.png",
    "L2_flour_pan.png",
    "L2_flour_spoon.png",
    "L2_gas.png",
    "L2_gas1.png",
    "L2_gas1_1.png",
    "L2_gas2.png",
    "L2_gas2_1.png",
    "L2_glass_back.png",
    "L2_glass_top.png",
    "L2_hand.png",
    "L2_jar_juice.png",
    "L2_juice1.png",
    "L2_mixcer_anim1.png",
    "L2_mixcer_cap_up.png",
    "L2_mixcer_off.png",
    "L2_mixcer_top2.png",
    "L2_mixcer_tray.png",
    "L2_mixcer_watermelon.png",
    "L2_mixcerbottum.png",
    "L2_oil_bottel.png",
    "L2_oilanim1.png",
    "L2_pan.png",
    "L2_pan_water.png",
    "L2_panel_erow.png",
    "L2_soup.png",
    "L2_soup_pan0.png",
    "L2_soup_pan14.png",
    "L2_spatula.png",
    "L2_spoon.png",
    "L2_spoon_in.png",
    "L2_spoon_s.png",
    "L2_spread_oil.png",
    "L2_tool_BG.png",
    "L3_BG.jpg",
    "L3_BackLayer.png",
    "L3_Body.png",
    "L3_Dress_1.png",
    "L3_Face.png",
    "L3_Hair_0.png",
    "L3_Panal_Dot.png",
    "L3_Panal_Left.png",
    "L3_Panal_Right.png",
    "L3_Tool_Bar.png",
    "L3_eyrboll0.png",
    "L3_lip_1.png",
    "L3_tiara_1.png",
    "L4_BG.jpg",
    "L4_Baby_back_Cloth.png",
    "L4_BackHair.png",
    "L4_Body.png",
    "L4_Cloth.png",
    "L4_Panel_btn4.png",
    "L4_PinkDress1.png",
    "L4_PinkDress2.png",
    "L4_baby_body.png",
    "L4_baby_eye.png",
    "L4_baby_eye_ball.png",
    "L4_baby_face.png",
    "L4_baby_hand.png",
    "L4_baby_lips_1.png",
    "L4_back_layer_eye.png",
    "L4_backlayer.png",
    "L4_banded.png",
    "L4_bottal.png",
    "L4_bottal_drop.png",
    "L4_bottol.png",
    "L4_dress1.png",
    "L4_drop1.png",
    "L4_drop2.png",
    "L4_eye_ball.png",
    "L4_face.png",
    "L4_face_drop.png",
    "L4_injection.png",
    "L4_lips_1.png",
    "L4_roomal.png",
    "L5_Drop.png",
    "L5_Tap1.png",
    "L5_Water3.png",
    "L5_baby_body.png",
    "L5_baby_eyeball.png",
    "L5_baby_eyebrow.png",
    "L5_baby_face.png",
    "L5_baby_hand.png",
    "L5_baby_lip1.png",
    "L5_baby_whotepart.png",
    "L5_bath.png",
    "L5_bg.jpg",
    "L5_round.png",
    "L5_sampoo.png",
    "L5_soapbubble.png",
    "L5_useitem1.png",
    "L5_useitem2.png",
    "L5_useitem3.png",
    "L5_useitem4.png",
    "L5_useitem5.png",
    "L5_warerdrop.png",
    "L6_Dipper.png",
    "L6_Dipper1_1.png",
    "L6_Dipper1_4.png",
    "L6_Dipper1_5.png",
    "L6_Dipper2_1.png",
    "L6_Oil_Bottel.png",
    "L6_Panel.png",
    "L6_baby_body.png",
    "L6_baby_eyeback.png",
    "L6_baby_eyeball.png",
    "L6_baby_eyebrow.png",
    "L6_baby_face.png",
    "L6_baby_hand.png",
    "L6_baby_lips1.png",
    "L6_bg.jpg",
    "L6_black_layer.png",
    "L6_body_powder.png",
    "L6_body_tube.png",
    "L6_cap1.png",
    "L6_dress2.png",
    "L6_dustbin1.png",
    "L6_nose_drt.png",
    "L6_oil.png",
    "L6_oil_drop.png",
    "L6_popup.png",
    "L6_powder_bottel.png",
    "L6_powder_drt.png",
    "L6_theether6.png",
    "L6_towel.png",
    "L6_tube.png",
    "L6_tube_injury.png",
    "L7_EyeBack.png",
    "L7_EyeBall.png",
    "L7_Eyebrow.png",
    "L7_Hand.png",
    "L7_Lips1.png",
    "L7_TP_item1.png",
    "L7_bg.jpg",
    "L7_body.png",
    "L7_btn.png",
    "L7_chair_back.png",
    "L7_chair_top.png",
    "L7_face.png",
    "L7_food.png",
    "L7_panal_BG.png",
    "L7_spoon.png",
    "L7_thinking_popup.png",
    "LevelDone_BG.png",
    "LevelDone_Home.png",
    "LevelDone_Moreapps.png",
    "LevelDone_Restart.png",
    "LevelDone_Star.png",
    "LevelDone_done.png",
    "LevelscreenBg.png",
    "Menu.png",
    "Nice.mp3",
    "Osm.mp3",
    "PhaseCompleteParticle.plist",
    "Pulse_Oximeter.mp3",
    "RD_BG.jpg",
    "RD_Cake_1.png",
    "RD_Floor_1.png",
    "RD_Table.png",
    "RD_wall_1.png",
    "RoundIndication.png",
    "TapButton.mp3",
    "Tool_Completion_Particle.plist",
    "baby_cry.mp3",
    "baby_drinks.mp3",
    "btnMoreApp.png",
    "btnhome.png",
    "child_eyeclose_new.png",
    "digital-7.ttf",
    "fantastic.mp3",
    "food_processor.mp3",
    "heartbeat.mp3",
    "loading_Loading.png",
    "loading_bg.png",
    "loading_progress1.jpg",
    "loading_progress2.jpg",
    "mom_Eye-close_new.png",
    "mom_Eyebro.png",
    "mom_Hair.png",
    "mom_body.png",
    "mom_drink.mp3",
    "mom_face.png",
    "mom_lip1.png",
    "mom_lip3.png",
    "ms_bg.png",
    "ms_ch.png",
    "ms_playbtn.png",
    "ms_title.png",
    "oil_drop.mp3",
    "particle 1.mp3",
    "powder1.mp3",
    "shower.mp3",
    "shower_view1_particle.plist",
    "showerdummy.png",
    "sonogrambaby.mp3",
    "sound_eating.mp3",
    "temp_gun.mp3",
    "towel RUB.mp3",
    "verry good.mp3",
    "water_poured.mp3",
    "well done.mp3",
};

// The set drops names that both tables give, such as L2_gas1.png, so its size counts different
// files and can be compared with counts taken from the manifest.
std::set<std::string> gameNames() {
    std::set<std::string> names(std::begin(kFixedNames), std::end(kFixedNames));
    for (const auto& p : kPatterns)
        for (auto& n : expand(p)) names.insert(n);
    return names;
}

// Extensions are given with their dot and compared case by case, as fs::path::extension returns
// them. Each comparison adds 0 or 1, so an extension listed twice would count its files twice.
size_t countGameNamesEndingIn(std::initializer_list<const char*> extensions) {
    size_t n = 0;
    for (const auto& name : gameNames())
        for (const char* ext : extensions) n += fs::path(name).extension() == ext;
    return n;
}

// ---------------------------------------------------------------- fixture

class AssetTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, and the libraries stay open for all of them.
    // A failed ASSERT leaves this function at once, so the later libraries are not started.
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which picks the audio driver. The dummy driver lets the mixer
        // open on a machine with no sound device; the final 0 keeps a driver already set in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG), 0) << IMG_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        // Mix_LoadWAV needs an open mixer and converts what it loads to this format. The tests
        // below that read samples as Sint16, and the one that takes 44100 * 2 samples as a second,
        // depend on these arguments.
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    static void TearDownTestSuite() {
        // Closes in the reverse order of the setup, with SDL itself last because the other
        // libraries stand on it.
        TTF_Quit();
        Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    // Seconds of sound in a decoded chunk, at the mixer's output format.
    static double seconds(const Mix_Chunk* chunk) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        // At 44100 Hz, 2 channels and 2 bytes a sample, one second is 176400 bytes, so a chunk of
        // 88200 bytes lasts 0.5 s.
        return double(chunk->alen) / (double(freq) * channels * bytes);
    }

    // googletest makes a new fixture object for each test, so the manifest is read again every
    // time and a malformed line fails each test of this suite.
    const std::vector<Entry> manifest = readManifest();
};

// A missing or too short file leaves zero bytes in head, which cannot equal a magic that has none,
// so it gives false without a separate check.
bool startsWith(const std::string& file, const std::string& magic) {
    std::ifstream in(file, std::ios::binary);
    std::string head(magic.size(), '\0');
    in.read(&head[0], std::streamsize(head.size()));
    return head == magic;
}

// ---------------------------------------------------------------- tests

TEST_F(AssetTest, ManifestListsEveryNameTheGameUses) {
    // Checks one direction only, from the game to the manifest;
    // ManifestHoldsOnlyGameNamesAndParticleTextures checks the other.
    std::set<std::string> listed;
    for (const auto& e : manifest) listed.insert(e.name);
    for (const auto& name : gameNames()) EXPECT_TRUE(listed.count(name)) << name << " is not in MANIFEST.txt";
}

TEST_F(AssetTest, EveryPatternOfTheGameExpandsToListedFiles) {
    std::set<std::string> listed;
    for (const auto& e : manifest) listed.insert(e.name);
    for (const auto& p : kPatterns) {
        const auto names = expand(p);
        // An empty expansion would pass the loop below without checking anything, so a range
        // written backwards is caught here.
        EXPECT_FALSE(names.empty()) << p.format;
        for (const auto& n : names) EXPECT_TRUE(listed.count(n)) << n << " (from " << p.format << ")";
    }
}

TEST_F(AssetTest, ManifestHoldsOnlyGameNamesAndParticleTextures) {
    const auto names = gameNames();
    std::set<std::string> textures;
    // A particle texture is named inside its plist and not by the game, so the names to allow come
    // from the size field of the plist entries.
    for (const auto& e : entriesOfKind(manifest, "plist")) textures.insert(e.size);
    for (const auto& e : manifest)
        EXPECT_TRUE(names.count(e.name) || textures.count(e.name)) << e.name << " is named by nothing";
}

TEST_F(AssetTest, EveryManifestEntryExistsWithAKnownKind) {
    // Stops an empty or cut-off manifest here, since the loop below would pass over it with
    // nothing to check.
    ASSERT_GE(manifest.size(), gameNames().size());
    const std::set<std::string> kinds = {"png", "jpg", "mp3", "plist", "ttf"};
    for (const auto& e : manifest) {
        EXPECT_TRUE(fs::is_regular_file(kAssetDir / e.name)) << e.name;
        EXPECT_TRUE(kinds.count(e.kind)) << e.name << ": " << e.kind;
        // The extension carries a dot and the kind does not. The comparison is case-sensitive, so
        // a file ending in .PNG does not match the kind png.
        EXPECT_EQ(fs::path(e.name).extension().string(), "." + e.kind) << e.name;
    }
}

TEST_F(AssetTest, PicturesAreRealPngOrJpegAndDecodeAtTheirManifestSize) {
    size_t checked = 0;
    for (const auto& e : manifest) {
        if (e.kind != "png" && e.kind != "jpg") continue;
        SCOPED_TRACE(e.name);
        // IMG_Load goes by the content and would also open a JPEG named .png, so the first bytes
        // are compared with the signature of the stated kind.
        EXPECT_TRUE(startsWith(path(e.name),
                               e.kind == "png" ? std::string("\x89PNG", 4) : std::string("\xFF\xD8\xFF", 3)));
        int w = 0, h = 0;
        // Both numbers must be read: "768x1024" gives 2, while "768" gives 1 and ends the test
        // before any surface is loaded.
        ASSERT_EQ(std::sscanf(e.size.c_str(), "%dx%d", &w, &h), 2) << e.size;
        SDL_Surface* s = IMG_Load(path(e.name).c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_FreeSurface(s);
        ++checked;
    }
    // At least, not equal: the manifest also lists particle textures, which are pictures outside
    // gameNames. The count shows that the loop did not skip its work.
    EXPECT_GE(checked, countGameNamesEndingIn({".png", ".jpg"}));
}

// Alpha of the pixel at (x, y) of a picture, counted from its top-left corner.
int alphaAt(const std::string& name, int x, int y) {
    SDL_Surface* s = IMG_Load(path(name).c_str());
    // -1 is no alpha value, so a picture that cannot be loaded fails a comparison with 0 as well
    // as one with 255.
    if (!s) return -1;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so px[3] below is
    // the alpha whatever format the file had. A picture without alpha comes out as 255.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return -1;
    SDL_LockSurface(rgba);
    // Rows are pitch bytes apart, which may be more than 4 * width. x and y must lie inside the
    // picture.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const int alpha = px[3];
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return alpha;
}

TEST_F(AssetTest, ShapedPicturesAreTransparentAroundTheShape) {
    // The top-left corner stands for the area around the shape: a picture saved on a filled
    // background would have an alpha of 255 there.
    for (const char* name :
         {"Icon-29.png", "L2_hand.png", "RoundIndication.png", "L1_mom.png", "mom_face.png",
          "L4_baby_face.png", "L3_Hair_1.png", "L5_soapbubble.png", "LevelDone_Star.png", "btnMoreApp.png",
          "L3_Tool_Bar.png", "Tool_Completion_Particle.png"})
        EXPECT_EQ(alphaAt(name, 0, 0), 0) << name;
}

TEST_F(AssetTest, LayeredFacesShowTheEyesThroughOpenings) {
    // the whites are drawn behind these faces, so the eye spots must be see-through
    EXPECT_EQ(alphaAt("L4_face.png", 100 - 4 - 35, 115 + 6), 0);
    EXPECT_EQ(alphaAt("L3_Face.png", 66 - 19, 75 + 2), 0);
    // the baby faces at (125, 418) and (140, 430) of their bodies, eyes at (84, 396) and (91, 394)
    EXPECT_EQ(alphaAt("L6_baby_face.png", 84, 300 - (396 - 268)), 0);
    // The face is centred at (140, 430), so a height of 320 puts its lower edge at 430 - 160 =
    // 270, and its left edge is at -10. Body heights count upwards and picture rows downwards,
    // hence the flip: the eye is at pixel (91 + 10, 320 - 124) = (101, 196).
    EXPECT_EQ(alphaAt("L5_baby_face.png", 91 + 10, 320 - (394 - 270)), 0);
    // Without this, a fully transparent picture would pass the checks for openings.
    EXPECT_EQ(alphaAt("L6_baby_face.png", 125, 150), 255) << "the face itself is opaque";
}

TEST_F(AssetTest, DropZoneMarkerIs29By29) {
    SDL_Surface* s = IMG_Load(path("Icon-29.png").c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    // The size is fixed here apart from the manifest, so changing the picture and its manifest
    // entry together still fails.
    EXPECT_EQ(s->w, 29);
    EXPECT_EQ(s->h, 29);
    SDL_FreeSurface(s);
}

TEST_F(AssetTest, BackgroundsCoverTheDesignScreen) {
    for (const char* name : {"ms_bg.png", "LevelscreenBg.png", "loading_bg.png", "L1_BG.jpg", "L2_bg.png",
                             "RD_BG.jpg", "L4_BG.jpg", "L5_bg.jpg", "L6_bg.jpg", "L7_bg.jpg", "L3_BG.jpg"}) {
        SDL_Surface* s = IMG_Load(path(name).c_str());
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        // The design screen is 768 by 1024. MainScreen, for one, places ms_bg.png at (384, 512)
        // with scale 1, so a smaller picture would leave a border uncovered.
        EXPECT_EQ(s->w, 768) << name;
        EXPECT_EQ(s->h, 1024) << name;
        SDL_FreeSurface(s);
    }
}

TEST_F(AssetTest, EverySoundDecodesToItsManifestLength) {
    size_t checked = 0;
    for (const auto& e : entriesOfKind(manifest, "mp3")) {
        SCOPED_TRACE(e.name);
        Mix_Chunk* chunk = Mix_LoadWAV(path(e.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // atof gives 0 for text that is not a number, which the next check rejects. Rounding to
        // 0.1 s accounts for up to 0.05 s of the tolerance below and leaves 0.1 s for the padding.
        const double expected = std::atof(e.size.c_str());
        EXPECT_GT(expected, 0.0) << e.size;
        // the manifest rounds to 0.1 s and the encoder pads a few milliseconds
        EXPECT_NEAR(seconds(chunk), expected, 0.15);
        Mix_FreeChunk(chunk);
        ++checked;
    }
    // Equal this time: every mp3 in the manifest must be a name the game uses, listed once.
    EXPECT_EQ(checked, countGameNamesEndingIn({".mp3"}));
}

// Where the sound of a decoded chunk starts and ends (the first and last
// sample within 40 dB of its peak), and its RMS level, all in dB or seconds.
struct Loudness {
    // start and end are both lengths of quiet: start is the time before the sound, end the time
    // left after it, not the position where it stops. rmsDb is measured against full scale, so it
    // is 0 at most and quieter sounds are further below.
    double seconds = 0, start = 0, end = 0, rmsDb = 0;
};

// Takes two passes, because the quiet limit depends on the peak: the first finds peak and sum of
// squares, the second walks inwards from both ends to the first samples above the limit. It only
// reads the chunk, which the caller still has to free.
Loudness loudness(const Mix_Chunk* chunk) {
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);  // the fixture opens the mixer at 16 bits
    // Left and right samples alternate and are counted one by one, so a second holds freq *
    // channels of them, 88200 at 44100 Hz stereo; 882 samples are then 0.01 s.
    const double perSecond = double(freq) * channels;
    int peak = 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        // The step to int matters for -32768, whose positive value does not fit in a Sint16.
        peak = std::max(peak, std::abs(int(samples[i])));
        sum += double(samples[i]) * samples[i];
    }
    // -40 dB is a factor of 0.01, so a peak of 20000 gives a limit of 200. In a silent chunk the
    // limit is 0 and no sample is above it: first runs to count, and start becomes the whole
    // length.
    const int floor = int(peak * std::pow(10.0, -40.0 / 20));
    size_t first = 0, last = count;
    while (first < count && std::abs(int(samples[first])) <= floor) ++first;
    while (last > first && std::abs(int(samples[last - 1])) <= floor) --last;
    Loudness l;
    l.seconds = double(count) / perSecond;
    l.start = double(first) / perSecond;
    l.end = double(count - last) / perSecond;
    // The max keeps an empty chunk from dividing by zero. An RMS of 16384 is half of full scale,
    // about -6 dB; pure silence gives minus infinity, which fails the audibility check.
    l.rmsDb = 20 * std::log10(std::sqrt(sum / double(std::max<size_t>(count, 1))) / 32768.0);
    return l;
}

TEST_F(AssetTest, PraiseLinesAreTrimmedShortAndEquallyLoud) {
    std::vector<double> levels;
    for (const char* name :
         {"Good Job.mp3", "fantastic.mp3", "Nice.mp3", "Osm.mp3", "verry good.mp3", "well done.mp3"}) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV(path(name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Has to come before Mix_FreeChunk, as loudness reads the chunk's own buffer; the result
        // holds plain numbers and stays valid afterwards.
        const Loudness l = loudness(chunk);
        Mix_FreeChunk(chunk);
        // the voice starts at once and stops with the word, so a second praise
        // right after the first talks over it as little as it can
        EXPECT_LT(l.start, 0.02);
        EXPECT_LT(l.end, 0.03);
        EXPECT_LT(l.seconds, 0.9);
        EXPECT_GT(l.rmsDb, -30.0) << "the praise should be audible";
        levels.push_back(l.rmsDb);
    }
    // minmax_element on an empty vector returns its end, which must not be dereferenced below.
    ASSERT_FALSE(levels.empty());
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*loudest - *quietest, 1.0) << "every praise line at one loudness";
}

TEST_F(AssetTest, MusicOpensAsAStreamOfAtLeastThirtySeconds) {
    Mix_Music* music = Mix_LoadMUS(path("BG_FV_Fountain_View_Finish.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    // Mix_MusicDuration gives -1 when it cannot tell the length, so an unknown length fails here
    // too.
    EXPECT_GE(Mix_MusicDuration(music), 30.0);
    Mix_FreeMusic(music);
}

TEST_F(AssetTest, MusicStartsAndEndsInSilenceSoItsLoopDoesNotClick) {
    Mix_Chunk* chunk = Mix_LoadWAV(path("BG_FV_Fountain_View_Finish.mp3").c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    // 44100 * 2 / 100 = 882 samples, left and right counted separately.
    const size_t edge = 44100 * 2 / 100;  // 10 ms of stereo samples
    // Keeps the head, the body and the tail apart, and keeps count - edge, which is unsigned, from
    // wrapping round to a huge number.
    ASSERT_GT(count, 4 * edge);
    int headPeak = 0, tailPeak = 0, bodyPeak = 0;
    for (size_t i = 0; i < edge; ++i) tailPeak = std::max(tailPeak, std::abs(int(samples[count - 1 - i])));
    // The head is held to a fifth of the edge, 176 samples or about 2 ms, so the music may rise
    // sooner after its start than it has to fade before its end.
    for (size_t i = 0; i < edge / 5; ++i) headPeak = std::max(headPeak, std::abs(int(samples[i])));
    for (size_t i = edge; i < count - edge; ++i) bodyPeak = std::max(bodyPeak, std::abs(int(samples[i])));
    // Full scale is 32768, so the body must reach about a quarter of it, while both edges stay
    // below about 3 percent.
    EXPECT_GT(bodyPeak, 8000) << "the music should be audible";
    EXPECT_LT(headPeak, 1000);
    EXPECT_LT(tailPeak, 1000);
    Mix_FreeChunk(chunk);
}

TEST_F(AssetTest, ParticleDescriptionsParseAndNameAListedTexture) {
    std::map<std::string, std::string> listed;
    for (const auto& e : manifest) listed[e.name] = e.kind;
    const auto plists = entriesOfKind(manifest, "plist");
    EXPECT_EQ(plists.size(), countGameNamesEndingIn({".plist"}));
    for (const auto& e : plists) {
        SCOPED_TRACE(e.name);
        pugi::xml_document doc;
        const auto result = doc.load_file(path(e.name).c_str());
        ASSERT_TRUE(result) << result.description();
        const auto dict = doc.child("plist").child("dict");
        // pugixml returns a null node for a missing child, and asking that for a child is allowed,
        // so this one check covers a missing plist element and a missing dict.
        ASSERT_TRUE(dict);
        std::map<std::string, pugi::xml_node> values;
        // In a plist dict each key element is followed by its value element. next_sibling("key")
        // therefore steps over the value to the next key, and the plain next_sibling() in the body
        // takes the value.
        for (auto key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.text().as_string()] = key.next_sibling();
        for (const char* k :
             {"maxParticles", "duration", "emitterType", "particleLifespan", "angle", "speed",
              "startParticleSize", "finishParticleSize", "startColorRed", "startColorAlpha",
              "finishColorAlpha", "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(k)) << k;
        // A missing key makes operator[] add a null node, whose text reads as an empty string, so
        // the comparisons below fail without a crash.
        const std::string texture = values["textureFileName"].text().as_string();
        EXPECT_EQ(texture, e.size);
        // A texture absent from the manifest gets an empty kind from operator[], which is not
        // "png".
        EXPECT_EQ(listed[texture], "png") << texture;
        SDL_Surface* s = IMG_Load(path(texture).c_str());
        EXPECT_NE(s, nullptr) << texture;
        SDL_FreeSurface(s);
        EXPECT_GT(values["maxParticles"].text().as_int(), 0);
    }
}

TEST_F(AssetTest, ShowerSprayRunsForeverAndTheBurstsEnd) {
    auto duration = [](const char* name) {
        pugi::xml_document doc;
        // The load result is not looked at: after a failed load the document has no keys and the
        // lambda returns 0.0.
        doc.load_file(path(name).c_str());
        for (auto key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key"))
            if (std::string(key.text().as_string()) == "duration")
                return key.next_sibling().text().as_double();
        // 0 is neither -1 nor above 0, so a missing file or a missing duration key fails the
        // checks below.
        return 0.0;
    };
    // -1 marks an emitter that never stops. A double holds it exactly, so comparing for equality
    // is sound.
    EXPECT_EQ(duration("shower_view1_particle.plist"), -1.0);
    EXPECT_GT(duration("Tool_Completion_Particle.plist"), 0.0);
    EXPECT_GT(duration("PhaseCompleteParticle.plist"), duration("Tool_Completion_Particle.plist"));
}

TEST_F(AssetTest, FontRendersTheOximeterTextAndEveryDigit) {
    TTF_Font* font = TTF_OpenFont(path("digital-7.ttf").c_str(), 40);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char ch : std::string("P-0123456789")) EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(ch))) << ch;
    for (const char* text : {"P-155", "00", "0123456789"}) {
        // Blended rendering gives a 32-bit surface with the glyph coverage in its alpha, which is
        // why the rows can be read as Uint32 and tested with Amask.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{0, 0, 0, 255});
        ASSERT_NE(s, nullptr) << text << ": " << TTF_GetError();
        EXPECT_GT(s->w, 0);
        // A font with blank glyphs would still give a surface of some width, so the pixels that
        // are not fully transparent are counted as well.
        int inked = 0;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) inked += (row[x] & s->format->Amask) != 0;
        }
        SDL_UnlockSurface(s);
        EXPECT_GT(inked, 50) << text << " rendered no ink";
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
    // The licence has no manifest entry, as txt is not among the known kinds, so its presence is
    // checked here.
    EXPECT_TRUE(fs::is_regular_file(kAssetDir / "digital-7.LICENSE.txt"));
}

}  // namespace
