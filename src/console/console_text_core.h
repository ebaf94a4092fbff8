// The console's text without any widget: the received bytes exactly as they
// came, and the index of their lines, grown with each append at a cost that
// does not depend on what came before.
//
// A "line" is a segment of the index: a line of the device text (ended by
// CR, LF or CR LF), or a piece of at most MaxSegment bytes of a longer one,
// cut after a space in its second half where there is one, else at a UTF-8
// character boundary. The pieces do not depend on how the bytes were split
// into appends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

// Start offsets of the lines, in blocks of fixed size: adding a line never
// moves the earlier entries, and unused capacity is never touched, so it
// costs no resident memory.
class LineIndex {
public:
    LineIndex() { reset(); }

    qsizetype size() const { return m_size; }
    qint64 operator[](qsizetype i) const { return m_blocks[i >> BlockBits][i & Mask]; }
    qint64 last() const { return (*this)[m_size - 1]; }
    void setLast(qint64 v) { m_blocks[(m_size - 1) >> BlockBits][(m_size - 1) & Mask] = v; }

    void push(qint64 v)
    {
        if (qsizetype(m_blocks.size()) << BlockBits == m_size)
            m_blocks.emplace_back(new qint64[BlockSize]);  // left uninitialised on purpose
        m_blocks[m_size >> BlockBits][m_size & Mask] = v;
        ++m_size;
    }

    // Back to one empty line starting at 0, memory released.
    void reset()
    {
        std::vector<std::unique_ptr<qint64[]>>().swap(m_blocks);
        m_size = 0;
        push(0);
    }

    // The line that holds byte offset: the last line starting at or before it.
    qsizetype lineAt(qint64 offset) const
    {
        qsizetype lo = 0, hi = m_size;  // (*this)[lo] <= offset always
        while (hi - lo > 1) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if ((*this)[mid] <= offset)
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    }

private:
    static constexpr int BlockBits = 15;
    static constexpr qsizetype BlockSize = qsizetype(1) << BlockBits;
    static constexpr qsizetype Mask = BlockSize - 1;
    std::vector<std::unique_ptr<qint64[]>> m_blocks;
    qsizetype m_size = 0;
};

class ConsoleText {
public:
    static constexpr qsizetype MaxSegment = 512;

    // When bytes came: from offset on, the bytes arrived at msecs (since
    // the epoch). One per append that brought a new time.
    struct Stamp {
        qint64 offset;
        qint64 msecs;
    };

    // Exactly the bytes appended since the last clear.
    const QByteArray &bytes() const { return m_buf; }
    void append(QByteArrayView data);
    // The same, noting that the bytes arrived at msecs.
    void append(QByteArrayView data, qint64 msecs);
    void clear();  // releases the memory

    const std::vector<Stamp> &stamps() const { return m_stamps; }
    // When the byte at offset arrived; -1 for bytes appended without a time.
    qint64 timeAt(qint64 offset) const;

    qsizetype lineCount() const { return m_index.size(); }
    qsizetype lineAt(qint64 offset) const { return m_index.lineAt(offset); }
    qint64 lineStart(qsizetype i) const { return m_index[i]; }
    // Where line i ends with its line break: the next line's start.
    qint64 lineEndWithBreak(qsizetype i) const
    {
        return i + 1 < m_index.size() ? m_index[i + 1] : m_buf.size();
    }
    // Where line i's text ends, before its line break.
    qint64 lineTextEnd(qsizetype i) const;

    // The text shown for line i (see decodeConsoleLine); the last line holds
    // back a character whose last bytes have not come yet.
    void decode(qsizetype i, QString &text, std::vector<int> &offs) const;
    QString lineText(qsizetype i) const;

private:
    void appendBytes(QByteArrayView data);
    void indexFrom(qint64 from);

    QByteArray m_buf;
    LineIndex m_index;
    std::vector<Stamp> m_stamps;
};

// Decodes the bytes of one line for display. Invalid UTF-8 becomes U+FFFD
// (one per maximal invalid subpart); control bytes other than TAB become
// their control pictures, so nothing invisible or layout-breaking reaches
// the text engine. offs receives, for each UTF-16 position and one past the
// end, the byte offset (from s) where that character starts. With holdTail,
// a character whose last bytes have not arrived yet is left out.
void decodeConsoleLine(const uchar *s, qsizetype n, bool holdTail, QString &text,
                       std::vector<int> &offs);
