#pragma once

#include <QDate>
#include <optional>

// The schedule of one expression: its level (Uroven) and its next due date (Priste).
struct TSmartState
{
    int Level = 0; // an empty Uroven counts as 0 (the caller maps it)
    QDate Next;    // a null date stands for an empty Priste: 1.1.1970
};

// The rules of smart testing: due test, order of asking, level transition. Holds no state.
class TSmartSchedule
{
public:
    static constexpr int MinLevel = 0;
    static constexpr int MaxLevel = 7;

    static bool IsValidLevel(int level) { return level >= MinLevel && level <= MaxLevel; }

    // Priste as a date: an empty (null or invalid) one counts as 1 January 1970.
    static QDate EffectiveNext(QDate next);

    // Due when the next date is on or before today; an empty next date is due.
    static bool IsDue(QDate next, QDate today);

    // The order of asking: level ascending, then the next date ascending, compared as dates.
    static bool AsksBefore(const TSmartState& a, const TSmartState& b);

    // Days to the next date after a right answer at this level: 1, 1, 3, 7, 14, 30, 30, 60; 0 outside 0–7.
    static int RightInterval(int levelBefore);

    // The new level and next date after an answer, by the level held when the expression was chosen.
    // A level outside 0–7 has no transition: nothing is returned and the row must stay unchanged.
    static std::optional<TSmartState> Advance(int levelBefore, bool right, QDate today);
};
