// Draws the game's pictures (board, rack, the 59 tiles and the icon) at 1x and 2x and
// writes them, with the resource list that compiles them into the program, to a folder:
//   make_pictures <folder>
// The output is committed; run this only to change the artwork.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>

#include "game/game_state.h"
#include "ui/tile_pictures.h"

using namespace zelqor;

namespace {

const QColor kPlainCell(83, 142, 213);
const QColor kTripleEquation(210, 0, 0);
const QColor kDoubleEquation(255, 255, 0);
const QColor kDoubleTile(228, 109, 10);
const QColor kTripleTile(147, 205, 221);
const QColor kTileGround(250, 192, 144);
const QColor kTileEdgeDark(196, 130, 84);
const QColor kTileEdgeLight(255, 226, 200);
const QColor kRackBlue(0, 0, 255);
const QColor kChosenRed(210, 0, 0);

using Drawing = std::function<void(QPainter&)>;

// Draws at `scale` times the logical size, so the 2x pictures are drawn, not enlarged.
QImage render(int width, int height, int scale, const Drawing& draw,
              QImage::Format format = QImage::Format_RGB888) {
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw(p);
    p.end();
    return image.convertToFormat(format);
}

QFont boldFont(double pixelSize, bool condensed = false) {
    // Made at four times the size and drawn at a quarter (see drawFitted), so that
    // fractional sizes stay smooth.
    QFont f(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
    f.setWeight(QFont::Bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(static_cast<int>(std::lround(pixelSize * 4)));
    return f;
}

// Text centred in `box`, squeezed horizontally when it would not fit.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, double pixelSize,
                const QColor& colour, bool condensed = false) {
    const QFont font = boldFont(pixelSize, condensed);
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(text) / 4.0;
    const double squeeze = width > box.width() ? box.width() / width : 1.0;
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.translate(box.center());
    p.scale(squeeze / 4.0, 1 / 4.0);
    const QRectF big(-box.width() * 2 / squeeze, -box.height() * 2, box.width() * 4 / squeeze,
                     box.height() * 4);
    p.drawText(big, Qt::AlignCenter, text);
    p.restore();
}

// A run of coloured pieces drawn as one centred line.
struct Piece {
    QString text;
    QColor colour;
};

void drawPieces(QPainter& p, const QRectF& box, const std::vector<Piece>& pieces, double pixelSize,
                bool condensed = false) {
    const QFont font = boldFont(pixelSize, condensed);
    const QFontMetricsF fm(font);
    double total = 0;
    for (const auto& piece : pieces) total += fm.horizontalAdvance(piece.text);
    const double squeeze = total / 4.0 > box.width() ? box.width() / (total / 4.0) : 1.0;
    p.save();
    p.setFont(font);
    p.translate(box.center());
    p.scale(squeeze / 4.0, 1 / 4.0);
    const double height = box.height() * 4;
    double x = -total / 2;
    for (const auto& piece : pieces) {
        const double w = fm.horizontalAdvance(piece.text);
        p.setPen(piece.colour);
        p.drawText(QRectF(x, -height / 2, w, height), Qt::AlignCenter, piece.text);
        x += w;
    }
    p.restore();
}

// A dual operator's face: its pieces set side by side by their ink, not by their advance,
// the slash's empty corners under its neighbours, so that they fit the tile at the size and
// weight of the other faces; shrunk evenly, never squeezed, when they would not fit.
void drawDualFace(QPainter& p, const QRectF& box, const std::vector<Piece>& pieces) {
    constexpr double kPixelSize = 17, kGap = -0.3, kOutline = 0.5;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(static_cast<int>(kPixelSize * 4));
    std::vector<QPainterPath> shapes;
    QRectF ink;
    double x = 0;
    for (const auto& piece : pieces) {
        QPainterPath shape;
        shape.addText(0, 0, font, piece.text);
        shape = QTransform::fromScale(0.25, 0.25).map(shape);
        const QRectF bounds = shape.boundingRect();
        shape.translate(x - bounds.left(), 0);
        x += bounds.width() + kGap;
        ink = ink.united(shape.boundingRect());
        shapes.push_back(shape);
    }
    const double shrink = std::min(1.0, box.width() / ink.width());
    p.save();
    p.translate(box.center());
    p.scale(shrink, shrink);
    p.translate(-ink.center());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        p.setPen(QPen(pieces[i].colour, kOutline));
        p.setBrush(pieces[i].colour);
        p.drawPath(shapes[i]);
    }
    p.restore();
}

void drawStar(QPainter& p, QPointF centre, double outer, double inner) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle),
                            centre.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.fillPath(star, Qt::black);
}

void drawPremiumCell(QPainter& p, const QRectF& cell, int premium) {
    struct Look {
        QColor ground, text;
        const char *top, *middle, *bottom;
    };
    Look look;
    switch (premium) {
        case 30:
            look = {kTripleEquation, Qt::white, "TRIPLE", "3X", "EQUATION"};
            break;
        case 20:
            look = {kDoubleEquation, Qt::black, "DOUBLE", "2X", "EQUATION"};
            break;
        case 2:
            look = {kDoubleTile, Qt::white, "DOUBLE", "2X", "PIECE"};
            break;
        case 3:
            look = {kTripleTile, QColor(0, 40, 90), "TRIPLE", "3X", "PIECE"};
            break;
        default:
            return;
    }
    p.fillRect(cell, look.ground);
    // Clear of the grid lines, which cover each cell's outermost pixel.
    const double x = cell.left() + 2, w = cell.width() - 4, y = cell.top();
    drawFitted(p, QRectF(x, y + 2, w, 7), look.top, 5.5, look.text, true);
    drawFitted(p, QRectF(x, y + 8.5, w, 13), look.middle, 11, look.text);
    drawFitted(p, QRectF(x, y + 21, w, 7), look.bottom, 5.5, look.text, true);
}

void drawBoard(QPainter& p) {
    constexpr int kCell = 30, kSide = kCell * kBoardSide;
    p.fillRect(0, 0, kSide, kSide, kPlainCell);
    for (int c = 0; c < kBoardSide; ++c)
        for (int r = 0; r < kBoardSide; ++r) {
            const QRectF cell(c * kCell, r * kCell, kCell, kCell);
            if (c == 7 && r == 7) {
                p.fillRect(cell, kTripleTile);
                drawStar(p, cell.center(), 12, 5);
            } else {
                drawPremiumCell(p, cell, kPremiumLayout[cellIndex(c, r)]);
            }
        }
    // Each grid line covers one whole device pixel on either side of the cells' edge, so
    // that it is pure white at every scale, not smeared across pixels.
    const double pixel = 1.0 / p.transform().m11();
    for (int k = 1; k < kBoardSide; ++k) {
        p.fillRect(QRectF(k * kCell - pixel, 0, 2 * pixel, kSide), Qt::white);
        p.fillRect(QRectF(0, k * kCell - pixel, kSide, 2 * pixel), Qt::white);
    }
    // The outer border: the board's outermost pixels, corners included.
    p.fillRect(QRectF(0, 0, kSide, 1), Qt::black);
    p.fillRect(QRectF(0, kSide - 1, kSide, 1), Qt::black);
    p.fillRect(QRectF(0, 0, 1, kSide), Qt::black);
    p.fillRect(QRectF(kSide - 1, 0, 1, kSide), Qt::black);
}

void drawRack(QPainter& p) {
    // The base the bar stands on, then the bar itself.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(6.5, 37.5, 321, 5), 1.5, 1.5);
    p.setBrush(kRackBlue);
    p.drawRoundedRect(QRectF(0.5, 0.5, 333, 37), 3, 3);
    // A faint sheen along the top keeps the flat blue from looking like a hole.
    p.setPen(QPen(QColor(110, 110, 255), 1));
    p.drawLine(QPointF(4, 2.5), QPointF(330, 2.5));
}

// What a tile shows: its face, coloured; the points go in the corner.
std::vector<Piece> faceOf(TileCode code) {
    const QColor black(20, 20, 20);
    const QString minus = QString(QChar(0x2212)), times = QString(QChar(0x00D7)),
                  divide = QString(QChar(0x00F7));
    switch (code) {
        case 1342:
            return {{"+", black}, {"/", black}, {minus, black}};
        case 1331:
            return {{"+", kChosenRed}, {"/", black}, {minus, black}};
        case 1332:
            return {{"+", black}, {"/", black}, {minus, kChosenRed}};
        case 1441:
            return {{times, black}, {"/", black}, {divide, black}};
        case 1433:
            return {{times, kChosenRed}, {"/", black}, {divide, black}};
        case 1434:
            return {{times, black}, {"/", black}, {divide, kChosenRed}};
        case kBlank:
            return {};
        default:
            break;
    }
    const QColor colour = points(code) == 0 ? kChosenRed : black;
    QString text;
    if (isNumber(code))
        text = QString::number(numberValue(code));
    else if (isPlus(code))
        text = "+";
    else if (isMinus(code))
        text = minus;
    else if (isEquals(code))
        text = "=";
    else if (identity(code) == 33)
        text = times;
    else
        text = divide;
    return {{text, colour}};
}

void drawTile(QPainter& p, TileCode code) {
    p.fillRect(QRectF(0, 0, 30, 30), kTileGround);
    // A little bevel so neighbouring tiles stay apart on the board.
    p.fillRect(QRectF(0, 0, 30, 1), kTileEdgeLight);
    p.fillRect(QRectF(0, 0, 1, 30), kTileEdgeLight);
    p.fillRect(QRectF(0, 29, 30, 1), kTileEdgeDark);
    p.fillRect(QRectF(29, 0, 1, 30), kTileEdgeDark);

    const auto face = faceOf(code);
    const QRectF faceBox(1, 1, 24, 25);
    if (code == 1342 || code == 1441 || code == 1331 || code == 1332 || code == 1433 ||
        code == 1434)
        drawDualFace(p, QRectF(1.5, 2, 27, 20), face);
    else if (!face.empty() && face[0].text.size() == 2)
        drawPieces(p, faceBox, face, 15, true);
    else if (!face.empty())
        drawPieces(p, faceBox, face, isNumber(code) ? 19 : 20);
    drawFitted(p, QRectF(22, 20, 7, 9), QString::number(points(code)), 8, QColor(60, 40, 30));
}

void drawIcon(QPainter& p, int size) {
    const double s = size / 64.0;
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(kPlainCell);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(kTileEdgeDark);
    p.drawRoundedRect(QRectF(12, 12, 42, 42), 5, 5);
    p.setBrush(kTileGround);
    p.drawRoundedRect(QRectF(10, 10, 42, 42), 5, 5);
    drawPieces(p, QRectF(10, 10, 36, 38), {{"=", QColor(20, 20, 20)}}, 38);
    drawFitted(p, QRectF(40, 36, 10, 13), "1", 11, QColor(60, 40, 30));
}

bool save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG", 9)) return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("pictures")) {
        std::fprintf(stderr, "make_pictures: cannot create %s/pictures\n", argv[1]);
        return 1;
    }

    QStringList files;
    bool ok = true;
    auto emitPicture = [&](const QString& name, int w, int h, const Drawing& draw) {
        for (int scale : {1, 2}) {
            const QString file = QString("pictures/%1%2.png").arg(name, scale == 2 ? "@2x" : "");
            ok = save(render(w, h, scale, draw), out.filePath(file)) && ok;
            files << file;
        }
    };
    emitPicture("board", 450, 450, drawBoard);
    emitPicture("rack", 334, 43, drawRack);
    for (int i = 0; i < kTilePictureCount; ++i)
        emitPicture(QString("tile_%1").arg(i, 2, 10, QChar('0')), 30, 30,
                    [i](QPainter& p) { drawTile(p, kPictureCodes[i]); });
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QString("icons/zelqor_%1.png").arg(size);
        out.mkpath("icons");
        ok = save(render(
                      size, size, 1, [size](QPainter& p) { drawIcon(p, size); },
                      QImage::Format_ARGB32),
                  out.filePath(file)) &&
             ok;
        files << file;
    }

    QFile qrc(out.filePath("zelqor.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "make_pictures: cannot write zelqor.qrc\n");
        return 1;
    }
    QTextStream qrcText(&qrc);
    qrcText << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const auto& file : files) qrcText << "    <file>" << file << "</file>\n";
    qrcText << "</qresource>\n</RCC>\n";
    return ok ? 0 : 1;
}
