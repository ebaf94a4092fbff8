// Lays out and draws lines of plain text at a fraction of the cost of Qt's
// text engine: each character's picture is rendered once per font and kept;
// a row of text is then put together from those pictures and drawn as one
// image. Only for characters that are one glyph whatever their neighbours
// (Latin letters, digits, punctuation, the control pictures, U+FFFD); any
// other text goes through QTextLayout.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringView>

#include <vector>

class QPainter;

class ConsoleGlyphs {
public:
    explicit ConsoleGlyphs(const QFont &font);

    const QFont &font() const { return m_font; }
    // Whether every character of text can be drawn from its own picture.
    bool plain(QStringView text);
    int rowHeight() const { return m_rowHeight; }

    // Lays text out in rows of at most width pixels, wrapped after a space
    // where one fits, else between any two characters (spaces hang past the
    // edge). x receives the pen position of each character and one past the
    // last, rows the first character of each row.
    void wrap(QStringView text, qreal width, std::vector<qreal> &x, std::vector<int> &rows);

    struct Colors {
        QColor text, base, selectedText, selectedBase;
    };
    // Draws characters [from, to) of a wrapped line as one row with its top
    // left at 'at', those in [selFrom, selTo) as selected. Only the row's ink
    // is drawn: the caller has filled the background.
    void drawRow(QPainter &p, QPoint at, QStringView text, const std::vector<qreal> &x, int from, int to,
                 int selFrom, int selTo, const Colors &colors);

private:
    // Coverage rows of Stride bytes: wide enough for a glyph of this font
    // size, and merged into a row with fixed-size loops the compiler turns
    // into a few vector instructions.
    static constexpr int Stride = 16;
    struct Glyph {
        bool rendered = false;
        qreal advance = 0;
        int left = 0;              // ink relative to the pen position
        int width = 0;             // columns with ink
        int top = 0, rows = 0;     // rows with ink
        std::vector<uchar> alpha;  // rows x Stride coverage
    };
    const Glyph &glyph(char16_t c);
    void setColors(const Colors &colors);

    QFont m_font;
    int m_ascent = 0;
    int m_rowHeight = 1;
    std::vector<Glyph> m_glyphs;  // by slot(c)
    Colors m_colors;
    QRgb m_shade[2][256] = {};   // coverage to pixel, plain and selected
    std::vector<int> m_columns;  // pen column of each character of a row
    std::vector<uchar> m_mask;   // one row's coverage
    QImage m_row;                // one row's pixels
};
