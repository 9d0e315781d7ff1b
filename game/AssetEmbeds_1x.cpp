/*
 * Builds one table of asset names, kinds and file names on first use and finds names in it by a
 * linear scan. File names follow from the asset names, so the two must change together. The
 * table's order also counts: atlas preloading walks it and queues its uploads in the same order.
 */
#include "AssetEmbeds_1x.h"

namespace {

std::vector<AssetEmbed> buildTable() {
    std::vector<AssetEmbed> t;
    auto bitmap = [&](const std::string& n) { t.push_back({n, AssetKind::Bitmap, n + ".png"}); };
    auto xml = [&](const std::string& n) { t.push_back({n, AssetKind::Xml, n + ".xml"}); };

    t.push_back({"GodoB", AssetKind::Font, "GodoB.ttf"});
    for (const char* n : {"logo", "logo169", "logo43", "logo32", "Bgmask_H", "StickerSheetImage", "PopBg", "OkBtn0",
                          "OkBtn1", "CancelBtn0", "CancelBtn1"})
        bitmap(n);
    xml("StickerSheetXml");

    // Atlas images and their descriptions.
    const std::pair<const char*, const char*> atlases[] = {
        {"AtlasTextureCommons", "AtlasXmlCommons"},
        {"AtlasTextureGame1", "AtlasTextureGameXml1"},
        {"AtlasTextureGame2", "AtlasTextureGameXml2"},
        {"AtlasTextureGame3", "AtlasTextureGameXml3"},
        {"AtlasTextureGame4", "AtlasTextureGameXml4"},
        {"AtlasTextureDeco", "AtlasXmlDeco"},
        {"AtlasTexturePomi", "AtlasXmlPomi"},
        {"AtlasTextureBg", "AtlasXmlBg"},
        {"AdfreeTexture", "AdfreeXml"},
        {"AtlasTextureClassic", "AtlasXmlClassic"},
    };
    // Image and description names follow no common rule, so the pairs are spelled out:
    // "AtlasTextureGame1" gives AtlasTextureGame1.png and "AtlasTextureGameXml1" gives
    // AtlasTextureGameXml1.xml.
    for (const auto& [image, description] : atlases) {
        bitmap(image);
        xml(description);
    }
    for (int i = 0; i < 4; ++i) {
        bitmap("ParticleImg" + std::to_string(i));
        xml("ParticleConfig" + std::to_string(i));
    }
    for (const char* n : {"AdfreeeConfig", "AdfreeeConfig1", "AdfreeeConfig2"}) xml(n);
    return t;
}

}  // namespace

const std::vector<AssetEmbed>& AssetEmbeds_1x::all() {
    // Built once and not changed afterwards, so the pointers that find returns into it stay valid.
    static const std::vector<AssetEmbed> table = buildTable();
    return table;
}

const AssetEmbed* AssetEmbeds_1x::find(std::string_view name) {
    for (const auto& e : all())
        if (e.name == name) return &e;
    return nullptr;
}
