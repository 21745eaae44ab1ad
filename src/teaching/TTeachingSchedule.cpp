/*
 * Walks a run over N expressions in groups of B, repeating each group R times before moving on.
 * Start must run first, and each right answer then calls Advance; the progress figures divide the
 * right answers so far by N × R.
 */
#include "teaching/TTeachingSchedule.h"

#include <algorithm>

void TTeachingSchedule::Start(int count, int groupSize, int passes)
{
    m_count = std::max(1, count);
    m_groupSize = std::clamp(groupSize, 1, m_count);
    m_passes = std::max(1, passes);
    m_position = 1;
    m_place = 1;
    m_pass = 1;
    m_learned = 0;
    m_groupPass = 1;
    // Group passes are R × ceil(N / B): N = 5, B = 2, R = 3 gives 3 × 3 = 9.
    m_groupPasses = m_passes * ((m_count + m_groupSize - 1) / m_groupSize);
    m_finished = false;
}

std::optional<int> TTeachingSchedule::Advance()
{
    if (m_finished)
        return std::nullopt;
    ++m_learned;
    // With N = 5, B = 2, R = 2 the positions go 1, 2, 1, 2, 3, 4, 3, 4, 5, 5, and the tenth right
    // answer finishes with m_learned equal to Total.
    if (m_position == m_count && m_pass == m_passes) {
        m_finished = true;
        return std::nullopt;
    }
    if (m_place == m_groupSize || m_position == m_count) {
        // The current group is done.
        ++m_groupPass;
        if (m_position == m_count) {
            // The last group, passes still to go: back to its first expression.
            m_position = m_position - m_place + 1;
            m_place = 1;
            ++m_pass;
        } else if (m_pass == m_passes) {
            // First expression of the next group.
            ++m_position;
            m_place = 1;
            m_pass = 1;
        } else {
            // Here place equals B, so going back B − 1 lands on the group's first position.
            m_position = m_position - m_groupSize + 1;
            m_place = 1;
            ++m_pass;
        }
    } else {
        ++m_position;
        ++m_place;
    }
    return m_position;
}

int TTeachingSchedule::FillWidth(int width) const
{
    // The product is taken in 64 bits; 4 right answers of 10 on a 267-pixel track give 1068 / 10 =
    // 106.
    return static_cast<int>(static_cast<qint64>(m_learned) * width / Total());
}

int TTeachingSchedule::Percent() const
{
    return static_cast<int>(static_cast<qint64>(m_learned) * 100 / Total());
}

QString TTeachingSchedule::PercentText() const
{
    return QString::number(Percent()) + QStringLiteral(" %");
}

QString TTeachingSchedule::LearnedText() const
{
    return QString::number(m_learned) + QLatin1Char('/') + QString::number(Total());
}

QString TTeachingSchedule::GroupPassText() const
{
    return QString::number(m_groupPass) + QLatin1Char('/') + QString::number(m_groupPasses);
}
