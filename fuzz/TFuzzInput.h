#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The bytes of one fuzzing input, taken apart front to back: a few leading bytes choose options, the rest
// is text. Running out of bytes yields zeros and empty texts, so every input is usable.
class TFuzzInput
{
public:
    TFuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte()
    {
        if (m_pos >= m_size)
            return 0;
        return m_data[m_pos++];
    }

    bool Bool() { return Byte() & 1; }

    // Bytes up to the next separator (which is skipped) or to the end.
    QByteArray Field(char separator)
    {
        const size_t start = m_pos;
        while (m_pos < m_size && m_data[m_pos] != static_cast<uint8_t>(separator))
            ++m_pos;
        QByteArray field(reinterpret_cast<const char*>(m_data + start),
                         static_cast<qsizetype>(m_pos - start));
        if (m_pos < m_size)
            ++m_pos;
        return field;
    }

    QByteArray Rest()
    {
        QByteArray rest(reinterpret_cast<const char*>(m_data + m_pos),
                        static_cast<qsizetype>(m_size - m_pos));
        m_pos = m_size;
        return rest;
    }

    // The rest read as UTF-16 code units, little-endian, so that lone surrogates can occur.
    QString Utf16Rest()
    {
        QString text;
        while (m_pos + 1 < m_size) {
            text.append(QChar(static_cast<char16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8))));
            m_pos += 2;
        }
        m_pos = m_size;
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A broken rule of the code under test: print it and abort, so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
