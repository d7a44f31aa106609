// The exports as a host's loader sees them: the plain C names, and the six
// display task-array functions and reboot under their C++ symbols only.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace exportlinkage_test {

namespace {

TEST(ExportLinkage, DisplayExportsByName) {
    void* lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const char* const plain[] = {
        "setBrightnessAdjustMode", "getBrightnessAdjustMode", "setScreenBrightness", "getScreenBrightness",
        "getBrightnessPolicy", "setBrightnessPolicy", "getEnvironmentBrightness", "setScreenPowerMode",
        "getScreenPowerMode", "setScreenPowerState", "getScreenPowerState", "getScreenPowerPolicy",
        "setScreenPowerPolicy", "setScreenPowerManual0x99", "setScreenPowerPolicy0x99", "GetScreenPowerManual0x99",
        "GetScreenPowerPolicyFor0x99", "getColorTemperature", "setColorTemperature", "getScreenUnitTemp",
        "getVideoControlInfo", "setVideoControlInfo", "setVideoEDID", "getVideoEDID", "getVolume", "setVolume",
    };
    for (const char* name : plain) EXPECT_NE(dlsym(lib, name), nullptr) << name;
    const std::pair<const char*, const char*> mangled[] = {
        {"setManualBrightnessFor0x99", "_Z26setManualBrightnessFor0x99PKcPFvtS0_E"},
        {"setPolicyBrightnessFor0x99", "_Z26setPolicyBrightnessFor0x99PKcPFvtS0_E"},
        {"getVideoSourceManualFor0x99", "_Z27getVideoSourceManualFor0x99PKcPFvtS0_E"},
        {"setVideoSourceManualFor0x99", "_Z27setVideoSourceManualFor0x99PKcPFvtS0_E"},
        {"getVideoSourcePolicyFor0x99", "_Z27getVideoSourcePolicyFor0x99PKcPFvtS0_E"},
        {"setVideoSourcePolicyFor0x99", "_Z27setVideoSourcePolicyFor0x99PKcPFvtS0_E"},
    };
    for (const auto& m : mangled) {
        EXPECT_EQ(dlsym(lib, m.first), nullptr) << m.first;
        EXPECT_NE(dlsym(lib, m.second), nullptr) << m.second;
    }
}

TEST(ExportLinkage, SystemAndNetworkExportsByName) {
    void* lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // Plain names, also those taking a callback object.
    for (const char* name : {"setReBootWipeUserData", "GetReBootTask", "SetReBootTask", "getHdmiOutputStatus",
                             "setCustomResolution", "connectWifiNetwork", "getNetworkPing", "setFlightMode",
                             "get4GNetworkStatus", "kmSetVPNConnectInfo", "startUploadApkCore"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    EXPECT_NE(dlsym(lib, "_Z6rebootPKcPFvtS0_E"), nullptr);
    // A plain "reboot" found through the library is the C library's reboot(2).
    if (void* plain = dlsym(lib, "reboot")) {
        Dl_info info{};
        ASSERT_NE(dladdr(plain, &info), 0);
        EXPECT_EQ(std::string(info.dli_fname).find("libdorvancore"), std::string::npos) << info.dli_fname;
    }
}

TEST(ExportLinkage, CloudTextsByName) {
    void* lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name : {"uploadType", "size"}) {
        void* item = dlsym(lib, name);
        ASSERT_NE(item, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(item, &info), 0) << name;
        EXPECT_NE(std::string(info.dli_fname).find("libdorvancore"), std::string::npos) << info.dli_fname;
        EXPECT_EQ(*static_cast<const std::string*>(item), "") << name;
    }
}

TEST(ExportLinkage, CloudExportsByName) {
    void* lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name :
         {"getBindPlayer", "setBindPlayer", "getCloudPlayerList", "isCommonCloud", "getPlayerIdentifer",
          "isExistPlayerName", "newSetBindPlayer", "getToken", "loginQelto", "getVerifyCode", "registerQelto",
          "getQeltoUserInfo", "logoutQelto", "deleteScreen", "updateScreenName", "uploadMedia", "cancelTask",
          "getBindedScreenList", "bindScreen", "checkScreenStatus", "getBindingScreenList", "getQeltoMediaList",
          "deleteMedia", "setQeltoControlPlan"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
}

}  // namespace

}  // namespace exportlinkage_test
