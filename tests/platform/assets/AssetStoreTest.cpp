// The asset store's files other than templates: sprites, images, text, path safety, existence, its root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "AssetTestSupport.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/PngIo.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// 3x2, every pixel different, alpha varying, so that a flip, a channel swap or a dropped alpha shows.
Image TestPicture() {
    Image img;
    img.width = 3;
    img.height = 2;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Pixels are written row by row from y = 0, and no channel overflows a byte. Pixel (2,
            // 1) has v = 10 * (1 * 3 + 2) = 50 and becomes {50, 205, 200, 155}.
            const auto v = static_cast<uint8_t>(10 * (y * img.width + x));
            img.rgba.insert(img.rgba.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x * 100),
                                             static_cast<uint8_t>(255 - y * 100)});
        }
    return img;
}

class AssetStoreFiles : public ::testing::Test {
protected:
    AssetStoreFiles() : m_store(m_dir.Path(), nullptr) {}
    void WritePicture(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(m_dir.File(relative)).parent_path());
        // A failed ASSERT leaves this helper but not the test that called it, so the tests still
        // check what they load.
        ASSERT_TRUE(SavePng(m_dir.File(relative), TestPicture()));
    }
    // Must be declared before m_store: members are built in this order, and the store's
    // constructor needs the folder's path. The folder is likewise removed after the store is gone.
    test::ScratchDir m_dir;
    AssetStore m_store;
};

// ---- Sprites and images ----

TEST_F(AssetStoreFiles, SpriteLoadsWithItsSizeAndPixels) {
    WritePicture("Atlas/ui/btn.png");
    LogCapture cap;
    SpritePtr s = m_store.LoadSprite("Atlas/ui/btn");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(cap.Lines().empty());
    // The size is in pixels, while the UV range from 0 to 1 spans the whole texture, since the
    // sprite is a picture of its own.
    EXPECT_EQ(s->size, Vec2(3, 2));
    EXPECT_EQ(s->uvMin, Vec2(0, 0));
    EXPECT_EQ(s->uvMax, Vec2(1, 1));
    EXPECT_EQ(s->name, "Atlas/ui/btn");
    ASSERT_NE(s->texture, nullptr);
    const Image& img = s->texture->GetImage();
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.rgba, TestPicture().rgba);
}

TEST_F(AssetStoreFiles, SpriteIsCachedUntilTheCacheIsCleared) {
    WritePicture("Atlas/ui/btn.png");
    SpritePtr first = m_store.LoadSprite("Atlas/ui/btn");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_store.LoadSprite("Atlas/ui/btn"), first);
    // The path with its extension leads to the same cache entry, so one picture does not become
    // two sprites.
    EXPECT_EQ(m_store.LoadSprite("Atlas/ui/btn.png"), first);
    m_store.ClearCache();
    SpritePtr again = m_store.LoadSprite("Atlas/ui/btn");
    ASSERT_NE(again, nullptr);
    // Comparing pointers is sound here because "first" still holds the old sprite, so its address
    // cannot have been reused for the new one.
    EXPECT_NE(again, first);
    EXPECT_EQ(first->texture->GetImage().rgba, TestPicture().rgba);  // still usable
}

TEST_F(AssetStoreFiles, ImageIsTheCallersOwnCopy) {
    WritePicture("Shots/pic.png");
    std::shared_ptr<Image> a = m_store.LoadImage("Shots/pic");
    std::shared_ptr<Image> b = m_store.LoadImage("Shots/pic");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Changes the first pixel's red from 0 to 99 in one copy. If both results shared their pixels,
    // the change would show in the other.
    a->Pixel(0, 0)[0] = 99;
    EXPECT_EQ(b->rgba, TestPicture().rgba);
}

struct BadPicture {
    const char* name;
    std::string bytes;
    // Just the start of the reason is compared, so the text after "broken PNG (" is left open.
    std::string reasonStart;
    size_t keepOfValidPng = 0;  // when set, the bytes are the first this many of a good PNG
    // Pixels broken past a good header: the sprite is made with the header's size, and the fault is found
    // when its pixels are first asked for (the first draw).
    bool foundAtFirstDraw = false;
};
void PrintTo(const BadPicture& c, std::ostream* os) {
    *os << c.name;
}

class BrokenPicture : public AssetStoreFiles, public ::testing::WithParamInterface<BadPicture> {};

// SavePng writes to a path, so the bytes take a detour through a scratch file. If saving fails the
// result is empty, and the cut-short cases then fail on their expected message, since an empty
// file is "not a PNG file".
std::string ValidPngBytes() {
    test::ScratchDir dir;
    if (!SavePng(dir.File("p.png"), TestPicture())) return {};
    std::ifstream in(dir.File("p.png"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_P(BrokenPicture, LogsOnceAndGivesNothing) {
    const size_t keep = GetParam().keepOfValidPng;
    m_dir.Write("Atlas/bad.png", keep ? ValidPngBytes().substr(0, keep) : GetParam().bytes);
    LogCapture cap;
    if (GetParam().foundAtFirstDraw) {
        SpritePtr sprite = m_store.LoadSprite("Atlas/bad");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size, Vec2(3, 2));
        EXPECT_EQ(cap.Count(LogLevel::Error), 0);
        // The sprite stays cached although its pixels are broken, as nothing has asked for them
        // yet.
        EXPECT_EQ(m_store.LoadSprite("Atlas/bad"), sprite);
        // Drawn as one clear pixel, reported once however often it is drawn.
        const Image& first = sprite->texture->GetImage();
        EXPECT_EQ(first.width, 1);
        EXPECT_EQ(first.height, 1);
        // Four zero bytes are one RGBA pixel with alpha 0.
        EXPECT_EQ(first.rgba, std::vector<uint8_t>(4, 0));
        EXPECT_EQ(sprite->texture->GetImage().width, 1);
    } else {
        EXPECT_EQ(m_store.LoadSprite("Atlas/bad"), nullptr);
        EXPECT_EQ(m_store.LoadSprite("Atlas/bad"), nullptr);  // remembered as broken, not reported again
    }
    ASSERT_EQ(cap.Count(LogLevel::Error), 1);
    const std::string expected =
        "Image Atlas/bad (" + m_dir.File("Atlas/bad.png") + "): " + GetParam().reasonStart;
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // starts-with check.
    EXPECT_EQ(cap.Lines()[0].text.rfind(expected, 0), 0u) << cap.Lines()[0].text;
    EXPECT_EQ(m_store.LoadImage("Atlas/bad"), nullptr);
    // LoadImage does not use what the sprite path remembers about the broken file: it reports the
    // fault itself, which brings the count from one to two.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

// A PNG has an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cut at 20, the
// height is missing and no sprite can be made; cut at 40, the size is known and the fault lies in
// the pixels. The "Jpeg" row gives its length because a plain literal would end at its first zero
// byte.
const BadPicture kBadPictures[] = {
    {"Text", "hello", "not a PNG file"},
    {"Empty", "", "not a PNG file"},
    {"Jpeg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), "not a PNG file"},
    {"HeaderCutShort", "", "broken PNG (", 20},
    {"PixelsCutShort", "", "broken PNG (", 40, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPicture, ::testing::ValuesIn(kBadPictures),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Text ----

TEST_F(AssetStoreFiles, TextKeepsItsBytesExactly) {
    // An array rather than a pointer, so that sizeof counts past the NUL inside the text; the 1
    // taken off is the literal's own terminator. Line ends, tabs, the NUL and the UTF-8 bytes must
    // all come back unchanged.
    static const char kRaw[] = "Id\tFloor\r\n1\t\xC3\xA9t\xC3\xA9\r\n2\t\0x\r\n";
    const std::string bytes(kRaw, sizeof kRaw - 1);
    m_dir.Write("refdata/floor.txt", bytes);
    std::optional<std::string> text = m_store.LoadText("refdata/floor");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, bytes);
}

// Files of any size come back whole, the empty one and those bigger than one read included.
TEST_F(AssetStoreFiles, TextOfAnySizeIsReadWhole) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{300000}}) {
        std::string bytes(size, '\0');
        // The pattern repeats after 23 bytes, which does not divide 4096, so a block lost or read
        // twice shows: byte 4096 is 'c', not 'a' again.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 23);
        m_dir.Write("refdata/sized.txt", bytes);
        // The same file is rewritten in each round, so this also shows that LoadText does not hand
        // out text from an earlier read.
        EXPECT_EQ(m_store.LoadText("refdata/sized"), bytes) << size << " bytes";
    }
}

// What stands at an asset's path but is no file is missing, not broken: no message, and no wait on a pipe.
TEST_F(AssetStoreFiles, AFolderOrAPipeAtAnAssetsPathIsMissing) {
    std::filesystem::create_directories(m_dir.File("refdata/folder.txt"));
    std::filesystem::create_directories(m_dir.File("Prefab/Folder.json"));
    // mkfifo does not create parent folders; the two calls above have made them. Opening a pipe to
    // read normally blocks until a writer comes, and none does here, so a loader that simply
    // opened it would hang the test.
    ASSERT_EQ(::mkfifo(m_dir.File("refdata/pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(m_dir.File("Prefab/Pipe.json").c_str(), 0600), 0);
    LogCapture cap;
    EXPECT_EQ(m_store.LoadText("refdata/folder"), std::nullopt);
    EXPECT_EQ(m_store.LoadText("refdata/pipe"), std::nullopt);
    EXPECT_EQ(m_store.LoadTemplate("Prefab/Folder"), nullptr);
    EXPECT_EQ(m_store.LoadTemplate("Prefab/Pipe"), nullptr);
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(AssetStoreFiles, TextPathWithAnExtensionIsTakenAsItIs) {
    m_dir.Write("refdata/floor.tsv", "tsv");
    // A decoy: adding ".txt" to a path that already has an extension would read this file instead.
    m_dir.Write("refdata/floor.tsv.txt", "wrong");
    EXPECT_EQ(m_store.LoadText("refdata/floor.tsv"), "tsv");
    EXPECT_EQ(m_store.LoadText("refdata/floor.txt"), std::nullopt);
}

// ---- Missing assets ----

TEST_F(AssetStoreFiles, MissingAssetsGiveNothingWithoutALogLine) {
    LogCapture cap;
    EXPECT_EQ(m_store.LoadSprite("Atlas/none"), nullptr);
    EXPECT_EQ(m_store.LoadImage("Atlas/none"), nullptr);
    EXPECT_EQ(m_store.LoadText("refdata/none"), std::nullopt);
    EXPECT_FALSE(m_store.Exists("refdata/none"));
    EXPECT_TRUE(cap.Lines().empty());
    // Not remembered as missing: an asset written later is found.
    WritePicture("Atlas/none.png");
    EXPECT_NE(m_store.LoadSprite("Atlas/none"), nullptr);
}

TEST_F(AssetStoreFiles, ExistsFindsFilesWithOrWithoutTheirExtension) {
    m_dir.Write("Prefab/A.json", "{}");
    // An empty file still counts as existing.
    m_dir.Write("refdata/t.txt", "");
    WritePicture("Atlas/p.png");
    EXPECT_TRUE(m_store.Exists("Prefab/A"));
    EXPECT_TRUE(m_store.Exists("Prefab/A.json"));
    EXPECT_TRUE(m_store.Exists("refdata/t"));
    EXPECT_TRUE(m_store.Exists("Atlas/p"));
    EXPECT_FALSE(m_store.Exists("Prefab/A.png"));
    EXPECT_FALSE(m_store.Exists("Prefab"));  // a folder is not an asset
}

// ---- Unsafe paths ----

struct UnsafePath {
    const char* name;
    std::string path;
    // The path as the message prints it. It differs from the path itself in the "Nul" row, where
    // the zero byte is written as a backslash and a 0.
    std::string shown;
    std::string why;
};
void PrintTo(const UnsafePath& c, std::ostream* os) {
    *os << c.name;
}

class UnsafeAssetPath : public ::testing::TestWithParam<UnsafePath> {};

TEST_P(UnsafeAssetPath, IsRefusedByEveryLoaderWithAnError) {
    // A real file outside the root that a traversal would reach.
    test::ScratchDir dir;
    dir.Write("outside.txt", "secret");
    dir.Write("outside.png", "secret");
    dir.Write("outside.json", "{}");
    // Creates the root and its Prefab folder. "Prefab/../../outside" can only be resolved by the
    // file system if Prefab exists, so without it that row would find nothing even if it were let
    // through.
    dir.Write("root/Prefab/Food.json", "{}");
    AssetStore store(dir.File("root"), nullptr);

    const UnsafePath& c = GetParam();
    const std::string expected = "Rejected unsafe asset path \"" + c.shown + "\": " + c.why;
    LogCapture cap;
    EXPECT_EQ(store.LoadTemplate(c.path), nullptr);
    EXPECT_EQ(store.LoadText(c.path), std::nullopt);
    EXPECT_EQ(store.LoadSprite(c.path), nullptr);
    EXPECT_EQ(store.LoadImage(c.path), nullptr);
    EXPECT_FALSE(store.Exists(c.path));
    // One error for each of the five calls: a refused path is reported every time, unlike a broken
    // sprite, which is reported once.
    EXPECT_EQ(cap.Count(LogLevel::Error), 5);
    for (const auto& line : cap.Lines())
        EXPECT_EQ(line.text, expected);
}

// The "Nul" row passes its length, 11 + 1 + 4 = 16 bytes. Without it the string would end at
// "Prefab/Food", an acceptable path.
const UnsafePath kUnsafePaths[] = {
    {"Parent", "../outside", "../outside", "it contains \"..\""},
    {"ParentInside", "Prefab/../../outside", "Prefab/../../outside", "it contains \"..\""},
    {"Absolute", "/etc/hostname", "/etc/hostname", "it is absolute"},
    {"Backslash", "Prefab\\Food", "Prefab\\Food", "it contains a backslash"},
    {"Nul", std::string("Prefab/Food\0.png", 16), "Prefab/Food\\0.png", "it contains a NUL byte"},
    {"Empty", "", "", "it is empty"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnsafeAssetPath, ::testing::ValuesIn(kUnsafePaths),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The root ----

TEST(AssetStoreRoot, EnvironmentVariableChoosesTheRoot) {
    const char* old = std::getenv("FRYLINE_ASSETS");
    // Copied before the first setenv, which may invalidate the text getenv points to. Afterwards
    // "old" only tells whether the variable was set, so that it can be restored or removed again.
    const std::string saved = old ? old : "";
    ::setenv("FRYLINE_ASSETS", "/srv/fryline/assets", 1);
    EXPECT_EQ(AssetStore::DefaultRoot(), "/srv/fryline/assets");
    ::setenv("FRYLINE_ASSETS", "", 1);  // empty counts as unset
    EXPECT_NE(AssetStore::DefaultRoot(), "");
    if (old)
        ::setenv("FRYLINE_ASSETS", saved.c_str(), 1);
    else
        ::unsetenv("FRYLINE_ASSETS");
}

TEST(AssetStoreRoot, TrailingSlashOfTheRootIsDropped) {
    test::ScratchDir dir;
    dir.Write("refdata/a.txt", "a");
    AssetStore store(dir.Path() + "/", nullptr);
    // The root is compared as text, so the slash must be gone from the stored path and not merely
    // be tolerated when files are opened.
    EXPECT_EQ(store.Root(), dir.Path());
    EXPECT_EQ(store.LoadText("refdata/a"), "a");
}

}  // namespace
}  // namespace fry
