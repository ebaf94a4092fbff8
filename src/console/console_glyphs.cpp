/*
 * Draws rows of simple text by merging cached glyph coverage into a mask and turning the mask into
 * pixels through colour tables. A line passes plain(), then wrap(), whose pen positions and row
 * starts feed drawRow(). plain() has to accept the text first: slot() has no valid index for other
 * characters, and glyph() keeps no coverage for those that are too wide. The glyph table, colour
 * tables and row buffers are members reused between calls, so plain() and wrap() change the object
 * too.
 */
#include "console/console_glyphs.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Table slot of a character that plain() accepts.
int slot(char16_t c)
{
    if (c < 0x250)
        return c;
    // Packs the control pictures right behind the low range: U+2426 gets 0x276, just below U+FFFD.
    // U+0300 would come out negative, hence the range check in plain() before any lookup.
    if (c < 0x2430)
        return 0x250 + (c - 0x2400);
    return 0x277;  // U+FFFD
}
constexpr int Slots = 0x278;

// dst = max(dst, src) over 16 bytes: one vector instruction where there is one.
inline void mergeCoverage(uchar *dst, const uchar *src)
{
#ifdef __SSE2__
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm_max_epu8(d, s));
#else
    for (int k = 0; k < 16; ++k)
        dst[k] = std::max(dst[k], src[k]);
#endif
}

// Pixels [from, to) of a row from their coverage. Most of a row of text has
// none: eight such pixels at a time are one check and a plain fill.
void shade(QRgb *out, const uchar *coverage, int from, int to, const QRgb *shades)
{
    // The last loop takes the remaining zero to seven pixels, so nothing at or past 'to' is read
    // or written.
    int k = from;
    for (; k + 8 <= to; k += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, coverage + k, 8);
        if (!eight)
            std::fill_n(out + k, 8, shades[0]);
        else
            for (int j = k; j < k + 8; ++j)
                out[j] = shades[coverage[j]];
    }
    for (; k < to; ++k)
        out[k] = shades[coverage[k]];
}

}  // namespace

ConsoleGlyphs::ConsoleGlyphs(const QFont &font) : m_font(font), m_glyphs(Slots)
{
    const QFontMetricsF fm(font);
    m_ascent = int(std::lround(fm.ascent()));
    m_rowHeight = std::max(1, int(std::ceil(fm.ascent() + fm.descent())));
}

bool ConsoleGlyphs::plain(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [this](QChar ch) {
        const char16_t c = ch.unicode();
        // The range test must stay ahead of glyph(), which indexes the table unchecked.
        return ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD)
                || (c >= 0x2400 && c <= 0x2426) || c == 0xFFFD)
               && glyph(c).width <= Stride;
    });
}

const ConsoleGlyphs::Glyph &ConsoleGlyphs::glyph(char16_t c)
{
    Glyph &g = m_glyphs[std::size_t(slot(c))];
    if (g.rendered)
        return g;
    // Set before the early returns, so blank and too wide characters are not rendered again
    // either.
    g.rendered = true;
    const QString s(QChar{c});
    g.advance = QFontMetricsF(m_font).horizontalAdvance(s);
    // Rendered with room on all sides, then cut to the ink.
    const int pad = m_rowHeight;
    // The image is exactly one row high, which cuts off ink above or below it and keeps top + rows
    // within the mask of drawRow().
    QImage img(int(std::ceil(g.advance)) + 2 * pad, m_rowHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(m_font);
        p.setPen(Qt::white);
        p.drawText(QPointF(pad, m_ascent), s);
    }
    const auto alpha = [&img](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb *>(img.constScanLine(y))[x]);
    };
    int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return g;  // no ink: a space
    // Negative when ink starts left of the pen: with pad 13, ink from column 12 gives -1.
    g.left = x0 - pad;
    g.width = x1 - x0 + 1;
    if (g.width > Stride)
        return g;  // too wide for a plain row: its text goes to Qt's engine
    g.top = y0;
    g.rows = y1 - y0 + 1;
    g.alpha.assign(std::size_t(g.rows) * Stride, 0);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            g.alpha[std::size_t(y * Stride + x)] = uchar(alpha(x0 + x, y0 + y));
    return g;
}

void ConsoleGlyphs::wrap(QStringView text, qreal width, std::vector<qreal> &x, std::vector<int> &rows)
{
    const int n = int(text.size());
    x.resize(std::size_t(n) + 1);
    x[0] = 0;
    for (int i = 0; i < n; ++i)
        x[std::size_t(i) + 1] = x[std::size_t(i)] + glyph(text[i].unicode()).advance;
    rows.assign(1, 0);
    int start = 0, brk = -1;  // brk: just after the last space of the row
    for (int i = 0; i < n; ++i) {
        if (text[i] == u' ') {
            brk = i + 1;
            continue;
        }
        // With a width of 50 and advances of 10, "ab cdef" overflows at 'e' (60) and breaks after
        // the space, giving rows 0 and 3. The test i > start leaves a character wider than the
        // whole width alone on its row instead of looping forever.
        while (i > start && x[std::size_t(i) + 1] - x[std::size_t(start)] > width) {
            start = brk > start ? brk : i;
            brk = -1;
            rows.push_back(start);
        }
    }
}

void ConsoleGlyphs::setColors(const Colors &colors)
{
    // The last test tells a filled table from the initial zeros, as qRgb() sets the alpha byte
    // even for black.
    if (colors.text == m_colors.text && colors.base == m_colors.base
        && colors.selectedText == m_colors.selectedText && colors.selectedBase == m_colors.selectedBase
        && m_shade[0][255])
        return;
    m_colors = colors;
    const auto mix = [](const QColor &bg, const QColor &fg, int a) {
        const auto ch = [a](int b, int f) { return b + ((f - b) * a + 127) / 255; };
        return qRgb(ch(bg.red(), fg.red()), ch(bg.green(), fg.green()), ch(bg.blue(), fg.blue()));
    };
    for (int a = 0; a < 256; ++a) {
        m_shade[0][a] = mix(colors.base, colors.text, a);
        m_shade[1][a] = mix(colors.selectedBase, colors.selectedText, a);
    }
}

void ConsoleGlyphs::drawRow(QPainter &p, QPoint at, QStringView text, const std::vector<qreal> &x,
                            int from, int to, int selFrom, int selTo, const Colors &colors)
{
    setColors(colors);
    // The row's extent: the ink of its glyphs and its selected part.
    const qreal x0 = x[std::size_t(from)];
    m_columns.resize(std::size_t(to - from) + 1);
    int lo = 0, hi = 0;
    for (int i = from; i <= to; ++i) {
        // Rounds the exact position, not each advance, so errors do not add up: advances of 6.4
        // give columns 0, 6, 13, 19.
        const int column = int(x[std::size_t(i)] - x0 + 0.5);
        m_columns[std::size_t(i - from)] = column;
        if (i < to) {
            const Glyph &g = glyph(text[i].unicode());
            if (g.width) {
                lo = std::min(lo, column + g.left);
                hi = std::max(hi, column + g.left + g.width);
            }
        }
    }
    // Clamping makes a selection outside this row empty: 0 to 0 in a row starting at 10 becomes 10
    // to 10.
    const int s0 = std::clamp(selFrom, from, to), s1 = std::clamp(selTo, s0, to);
    const int sx0 = m_columns[std::size_t(s0 - from)] - lo, sx1 = m_columns[std::size_t(s1 - from)] - lo;
    // Selected spaces have no ink, so the extent is stretched to cover their background.
    hi = std::max(hi, sx1 + lo);
    const int w = hi - lo, h = m_rowHeight;
    if (w <= 0)
        return;

    // Coverage of the whole row: the most of any glyph at each pixel, as
    // neighbours may overlap by a pixel.
    const int stride = w + Stride;
    // Each merge writes Stride bytes however narrow the glyph; the extra columns take what the
    // last glyphs write past w.
    m_mask.assign(std::size_t(stride) * std::size_t(h), 0);
    for (int i = from; i < to; ++i) {
        const Glyph &g = glyph(text[i].unicode());
        if (!g.width)
            continue;
        uchar *dst = m_mask.data() + g.top * stride + m_columns[std::size_t(i - from)] + g.left - lo;
        const uchar *src = g.alpha.data();
        for (int y = 0; y < g.rows; ++y, dst += stride, src += Stride)
            mergeCoverage(dst, src);
    }
    // The image only grows, so it may be wider than this row; the source rectangle in drawImage()
    // leaves out old pixels beyond w.
    if (m_row.width() < w || m_row.height() < h)
        m_row = QImage(std::max(w, m_row.width()), h, QImage::Format_RGB32);
    uchar *pixels = m_row.bits();
    const qsizetype bytesPerLine = m_row.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto *out = reinterpret_cast<QRgb *>(pixels + y * bytesPerLine);
        const uchar *m = m_mask.data() + y * stride;
        // Pixels without ink are painted too, in the base colour, so colors.base has to match the
        // background the caller filled.
        shade(out, m, 0, sx0, m_shade[0]);
        shade(out, m, sx0, sx1, m_shade[1]);
        shade(out, m, sx1, w, m_shade[0]);
    }
    p.drawImage(QPoint(at.x() + lo, at.y()), m_row, QRect(0, 0, w, h));
}
