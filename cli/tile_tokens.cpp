/*
 * Translates between board codes and the short tokens of the position format. Parsing tries the
 * fixed tokens first, then a question mark followed by a face, then a bare face, which is looked
 * up in the tile set to gain its points. Writing goes the other way and adds a prefix that keeps a
 * resolved blank or dual operator distinct from a printed tile.
 */
#include "cli/tile_tokens.h"

#include <array>

namespace zelqor {
namespace {

// The text of a face as printed on a tile: "7", "15", "+", "=".
struct FaceLabel {
    int face;
    std::string_view label;
};

// The last two faces serve only the writing side, for dual operators not yet resolved; faceOfLabel
// skips them.
constexpr std::array<FaceLabel, 7> kSignFaces{{
    {331, "+"},
    {332, "-"},
    {433, "x"},
    {434, "%"},
    {999, "="},
    {342, "+/-"},
    {441, "x/%"},
}};

std::string_view signLabel(int face) {
    for (const auto& entry : kSignFaces)
        if (entry.face == face) return entry.label;
    return {};
}

// The face of a number "0".."20" or a sign "+", "-", "x", "%", "="; -1 for anything else.
int faceOfLabel(std::string_view label) {
    if (label.empty()) return -1;
    if (label[0] >= '0' && label[0] <= '9') {
        // Refuses leading zeros and more than two digits, so "0" passes but "07" does not.
        if (label.size() > 2 || (label.size() == 2 && label[0] == '0')) return -1;
        int value = 0;
        for (char c : label) {
            if (c < '0' || c > '9') return -1;
            value = value * 10 + (c - '0');
        }
        if (value > 20) return -1;
        // Numbers below 10 are class 1, the others class 2: "7" gives 107 and "15" gives 215.
        return (value < 10 ? 100 : 200) + value;
    }
    for (const auto& entry : kSignFaces)
        if (entry.label == label && entry.face != 342 && entry.face != 441) return entry.face;
    return -1;
}

// The printed tile of a face, as the set holds it.
TileCode printedTileOfFace(int face) {
    // The remainder drops the points, so face 107 finds code 2107.
    for (const auto& kind : kTileKinds)
        if (kind.code % 1000 == face) return kind.code;
    return 0;
}

}  // namespace

std::optional<TileCode> parseTileToken(std::string_view token) {
    if (token == ".") return 0;
    if (token == "?") return kBlank;
    if (token == "+/-") return kPlusMinus;
    if (token == "x/%") return kTimesDivide;
    if (token == "+/-:+") return 1331;
    if (token == "+/-:-") return 1332;
    if (token == "x/%:x") return 1433;
    if (token == "x/%:%") return 1434;
    if (token.size() > 1 && token[0] == '?') {
        const int face = faceOfLabel(token.substr(1));
        if (face < 0) return std::nullopt;
        return face;  // a blank keeps 0 points
    }
    const int face = faceOfLabel(token);
    if (face < 0) return std::nullopt;
    return printedTileOfFace(face);
}

std::string tileToken(TileCode code) {
    if (code == 0) return ".";
    if (code == kBlank) return "?";
    const int f = face(code);
    std::string label =
        (isNumber(code)) ? std::to_string(numberValue(code)) : std::string(signLabel(f));
    // Only a resolved blank gets here with no points: 107 becomes "?7".
    if (code < 1000) return "?" + label;
    if (code == 1331 || code == 1332) return "+/-:" + label;
    if (code == 1433 || code == 1434) return "x/%:" + label;
    return label;
}

}  // namespace zelqor
