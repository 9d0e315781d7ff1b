#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class AssetKind { Bitmap, Xml, Font };

/// One embedded asset: the name callers pass, what it is, and the file the build made for it.
struct AssetEmbed {
    std::string name;
    AssetKind kind;
    std::string file;  ///< relative to the asset folder
};

/// The table of every embedded picture, atlas, particle configuration and font of the game.
class AssetEmbeds_1x {
public:
    /// Null for a name that is not embedded.
    static const AssetEmbed* find(std::string_view name);
    static const std::vector<AssetEmbed>& all();
};
