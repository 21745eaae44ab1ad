#pragma once

#include <QString>
#include <optional>

// The walk of a teaching run through groups and passes, with its progress figures.
class TTeachingSchedule
{
public:
    // Width in pixels of the progress track Shape2 (its tag).
    static constexpr int TrackWidth = 267;

    // N expressions (at least 1), groups of B (1 to N), R passes per group (at least 1); values outside
    // those ranges are brought into them.
    void Start(int count, int groupSize, int passes);

    // After a right answer: the next 1-based position, or nothing when the run is finished.
    std::optional<int> Advance();

    int Count() const { return m_count; }
    int GroupSize() const { return m_groupSize; }
    int Passes() const { return m_passes; }
    int Position() const { return m_position; }
    int Place() const { return m_place; }
    int Pass() const { return m_pass; }
    int Learned() const { return m_learned; }
    int GroupPass() const { return m_groupPass; }
    int GroupPasses() const { return m_groupPasses; }
    bool Finished() const { return m_finished; }
    // N × R: the right answers the whole run takes.
    int Total() const { return m_count * m_passes; }

    // trunc(learned / (N × R) × width), computed exactly in whole numbers.
    int FillWidth(int width = TrackWidth) const;
    // trunc(learned / (N × R) × 100).
    int Percent() const;
    // lProcenta: "40 %".
    QString PercentText() const;
    // lVyrazCelkem: learned "/" N × R, e.g. "4/10".
    QString LearnedText() const;
    // lBlok: group pass "/" group passes, e.g. "3/6".
    QString GroupPassText() const;

private:
    int m_count = 1;
    int m_groupSize = 1;
    int m_passes = 1;
    int m_position = 1;
    int m_place = 1;
    int m_pass = 1;
    int m_learned = 0;
    int m_groupPass = 1;
    int m_groupPasses = 1;
    bool m_finished = false;
};
