#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "media_lookup.h"

namespace fs = std::filesystem;

namespace {

constexpr char sdkKey[] = "Software\\Microsoft\\DirectX SDK";
constexpr char sdkValue[] = "DX81SDK Samples Path";

// The SDK's folder in HKEY_LOCAL_MACHINE for one test; whatever stood there before comes back.
class SdkFolderSetting {
 public:
  SdkFolderSetting() {
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, sdkKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      key = nullptr;
      return;
    }
    char old[1024];
    DWORD type = 0;
    DWORD size = sizeof(old);
    if (RegQueryValueExA(key, sdkValue, nullptr, &type, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS) {
      previous = std::string(old, size);
      previousType = type;
    }
  }
  ~SdkFolderSetting() {
    if (key == nullptr) return;
    if (previous) {
      RegSetValueExA(key, sdkValue, 0, previousType, reinterpret_cast<const BYTE*>(previous->data()),
                     static_cast<DWORD>(previous->size()));
    } else {
      RegDeleteValueA(key, sdkValue);
    }
    RegCloseKey(key);
  }
  SdkFolderSetting(const SdkFolderSetting&) = delete;
  SdkFolderSetting& operator=(const SdkFolderSetting&) = delete;

  bool writable() const { return key != nullptr; }
  void set(const std::string& folder) {
    RegSetValueExA(key, sdkValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
  }
  // The bytes as they are: a program may have stored the folder without its terminator.
  void setBytes(const std::string& bytes) {
    RegSetValueExA(key, sdkValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
  }
  void remove() { RegDeleteValueA(key, sdkValue); }

 private:
  HKEY key = nullptr;
  std::optional<std::string> previous;
  DWORD previousType = REG_SZ;
};

// A tree in a temporary folder, which is the current directory during the test:
//   bare.bmp, sub/nested.bmp, sdk/Media/sdkonly.bmp
class MediaLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unique per run, so that runs side by side never share a tree.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    root = fs::temp_directory_path() / ("quorrel-media-" + std::to_string(stamp));
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    fs::create_directories(root / "sdk" / "Media");
    for (const fs::path& file :
         {root / "bare.bmp", root / "sub" / "nested.bmp", root / "sdk" / "Media" / "sdkonly.bmp"}) {
      std::ofstream(file) << "BM";
    }
    previousDirectory = fs::current_path();
    fs::current_path(root);
    // The platform's own spelling of the folder, as its calls hand it back.
    rootText = fs::current_path().string();
  }
  // A full path as the platform spells it: its own separator, backslash or slash.
  std::string fullPath(const fs::path& relative) const { return (fs::current_path() / relative).string(); }
  void TearDown() override {
    fs::current_path(previousDirectory);
    fs::remove_all(root);
  }

  // Runs the lookup into a prefilled destination of the given capacity.
  std::pair<HRESULT, std::string> find(const char* name, DWORD capacity = 1024) {
    std::string destination(2048, '#');
    const HRESULT result = findMediaFile(&destination[0], capacity, name);
    return {result, destination.substr(0, destination.find('\0'))};
  }

  fs::path root;
  fs::path previousDirectory;
  std::string rootText;
};

TEST_F(MediaLookup, ResolvesWhereTheNamePointsThenTheBareFileName) {
  SdkFolderSetting sdk;
  if (sdk.writable()) sdk.remove();
  const std::string nested = fullPath(fs::path("sub") / "nested.bmp");
  struct Case {
    std::string name;
    HRESULT result;
    std::string destination;
  } cases[] = {
      {"sub\\nested.bmp", S_OK, nested},  // the platform's full path, not the name given
      {nested, S_OK, nested},
      {"sub\\..\\sub\\nested.bmp", S_OK, nested},
      {"elsewhere\\bare.bmp", S_OK, "bare.bmp"},  // the bare file part, not a full path
      {"bare.bmp", S_OK, fullPath("bare.bmp")},
      {"elsewhere\\absent.bmp", E_FAIL, "elsewhere\\absent.bmp"},  // the caller's name
      {"nested.bmp", E_FAIL, "nested.bmp"},                        // the current directory is not searched below
      {"sub\\", E_FAIL, "sub\\"},                                  // no file part to look for
  };
  for (const Case& c : cases) EXPECT_EQ(find(c.name.c_str()), std::make_pair(c.result, c.destination)) << c.name;
}

TEST_F(MediaLookup, RefusesMissingArgumentsAndWritesNothing) {
  std::string destination(16, '#');
  EXPECT_EQ(findMediaFile(&destination[0], 16, nullptr), E_INVALIDARG);
  EXPECT_EQ(findMediaFile(nullptr, 16, "bare.bmp"), E_INVALIDARG);
  EXPECT_EQ(findMediaFile(&destination[0], 0, "bare.bmp"), E_INVALIDARG);
  EXPECT_EQ(destination, std::string(16, '#'));
}

TEST_F(MediaLookup, FullPathTooLongForTheLookupWritesNothing) {
  const std::string name = std::string(1100, 'n') + ".bmp";
  std::string destination(16, '#');
  EXPECT_EQ(findMediaFile(&destination[0], 16, name.c_str()), E_FAIL);
  EXPECT_EQ(destination, std::string(16, '#'));
}

// A path that would be cut is never handed out in part.
TEST_F(MediaLookup, ResultThatDoesNotFitTheCapacityIsTheEmptyText) {
  const DWORD bareFits = sizeof("bare.bmp");
  const auto fullFits = static_cast<DWORD>(fullPath("bare.bmp").size() + 1);
  struct Case {
    const char* name;
    DWORD capacity;
    HRESULT result;
    std::string destination;
  } cases[] = {
      {"elsewhere\\bare.bmp", bareFits, S_OK, "bare.bmp"},
      {"elsewhere\\bare.bmp", bareFits - 1, E_FAIL, ""},
      {"bare.bmp", fullFits, S_OK, fullPath("bare.bmp")},
      {"bare.bmp", fullFits - 1, E_FAIL, ""},
      {"elsewhere\\absent.bmp", 8, E_FAIL, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find(c.name, c.capacity), std::make_pair(c.result, c.destination)) << c.name << " " << c.capacity;
  }
}

TEST_F(MediaLookup, FindsFilesInTheSdkMediaFolder) {
  SdkFolderSetting sdk;
  if (!sdk.writable()) GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable for this user";
  const std::string sdkFolder = rootText + "\\sdk";
  struct Case {
    std::string stored;
    std::string mediaFolder;
  } cases[] = {
      {sdkFolder, sdkFolder + "\\Media\\"},
      {sdkFolder + "\\", sdkFolder + "\\\\Media\\"},  // the suffix is appended all the same
  };
  for (const Case& c : cases) {
    sdk.set(c.stored);
    EXPECT_EQ(std::string(sdkMediaFolder()), c.mediaFolder);
    EXPECT_EQ(find("elsewhere\\sdkonly.bmp"), std::make_pair(S_OK, c.mediaFolder + "sdkonly.bmp")) << c.stored;
    // Found where the name points or under the bare name first.
    EXPECT_EQ(find("elsewhere\\bare.bmp"), std::make_pair(S_OK, std::string("bare.bmp")));
  }
}

// Cut to the capacity, the path in the SDK's folder would name another file that exists.
TEST_F(MediaLookup, SdkPathThatDoesNotFitTheCapacityIsNotLookedUpCut) {
  SdkFolderSetting sdk;
  if (!sdk.writable()) GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable for this user";
  sdk.set(rootText + "\\sdk");
  const std::string cutPath = std::string(sdkMediaFolder()) + "sdkonly.bmp";
  const std::string name = "elsewhere\\sdkonly.bmpx";
  const auto capacity = static_cast<DWORD>(cutPath.size() + 1);
  ASSERT_GT(capacity, name.size() + 1);
  EXPECT_EQ(find(name.c_str(), capacity), std::make_pair(E_FAIL, name));
}

TEST_F(MediaLookup, SdkFolderIsEmptyWithoutAUsableStoredFolder) {
  SdkFolderSetting sdk;
  if (!sdk.writable()) GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable for this user";
  // 252 characters leave room for "\Media\" and the terminator in 260 bytes.
  const std::string longest = "C:\\" + std::string(249, 'd');
  sdk.set(longest);
  const char* folder = sdkMediaFolder();
  EXPECT_EQ(std::string(folder), longest + "\\Media\\");

  sdk.set(longest + "d");
  EXPECT_STREQ(sdkMediaFolder(), "");
  // A refused folder leaves the last good one where it was handed out.
  EXPECT_EQ(std::string(folder), longest + "\\Media\\");

  sdk.setBytes(longest);
  EXPECT_EQ(std::string(sdkMediaFolder()), longest + "\\Media\\") << "stored without its terminator";
  sdk.setBytes(longest + "d");
  EXPECT_STREQ(sdkMediaFolder(), "") << "stored without its terminator";

  sdk.remove();
  EXPECT_STREQ(sdkMediaFolder(), "");
  EXPECT_EQ(find("elsewhere\\sdkonly.bmp"), std::make_pair(E_FAIL, std::string("elsewhere\\sdkonly.bmp")));
}

}  // namespace
