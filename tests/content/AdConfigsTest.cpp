/*
 * Checks that the shipped ad configuration parses with its ${NAME} placeholders replaced by build
 * settings, that text which cannot be expanded passes through unchanged, and that bad input yields
 * no result. The first test reads the real file under TESSERA_SOURCE_DIR, so editing that resource
 * can change its outcome; the others use literals.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/AdConfigs.h"

TEST(AdConfigs, ShippedResourceExpandsToTheBuildsNetworkKeys) {
    std::ifstream in(std::string(TESSERA_SOURCE_DIR) + "/resources/adconfig.json");
    ASSERT_TRUE(in) << "resources/adconfig.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto configs = AdConfigs::FromResourceText(text.str(), &error);
    ASSERT_TRUE(configs) << error;

    // Expected keys come from the build setting itself, so the test does not depend on which value
    // the build supplies.
    const std::string net1 = *AdConfigs::BuildSetting("AD_PROVIDER_NET1");
    int rewardedNetworks = 0;
    bool nativeOnNet1 = false;
    for (const auto& c : configs->listAdConfig) {
        EXPECT_EQ(c.adProvider.find("${"), std::string::npos) << c.adProvider;
        if (c.adKind == 1003) ++rewardedNetworks;
        if (c.adKind == 1004 && c.adProvider == net1) nativeOnNet1 = true;
    }
    EXPECT_EQ(rewardedNetworks, 3);
    EXPECT_TRUE(nativeOnNet1);
}

TEST(AdConfigs, ExpansionLeavesUnknownAndUnclosedPlaceholders) {
    const std::string net2 = *AdConfigs::BuildSetting("AD_PROVIDER_NET2");
    EXPECT_EQ(AdConfigs::ExpandBuildSettings("a${AD_PROVIDER_NET2}b"), "a" + net2 + "b");
    EXPECT_EQ(AdConfigs::ExpandBuildSettings("${NOT_A_SETTING}"), "${NOT_A_SETTING}");
    EXPECT_EQ(AdConfigs::ExpandBuildSettings("x${AD_PROVIDER_NET2"), "x${AD_PROVIDER_NET2");
    // PATH is normally set in the environment, so this would catch a lookup that fell back to it.
    EXPECT_FALSE(AdConfigs::BuildSetting("PATH"));
}

TEST(AdConfigs, BrokenTextIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(AdConfigs::FromResourceText("{\"listAdConfig\":[{\"adKind\":\"x\"}]}", &error));
    EXPECT_NE(error.find("adconfig"), std::string::npos);
    EXPECT_FALSE(AdConfigs::FromResourceText("not json", &error));
}
