/*
 * Stateless schedule rules. EffectiveNext maps a missing date to the empty due date that IsDue and
 * AsksBefore compare with, and Advance moves the level using RightInterval.
 */
#include "smart/TSmartSchedule.h"

#include "data/TTextForms.h"

QDate TSmartSchedule::EffectiveNext(QDate next)
{
    return next.isValid() ? next : TTextForms::EmptyDue();
}

bool TSmartSchedule::IsDue(QDate next, QDate today)
{
    return EffectiveNext(next) <= today;
}

bool TSmartSchedule::AsksBefore(const TSmartState& a, const TSmartState& b)
{
    if (a.Level != b.Level)
        return a.Level < b.Level;
    return EffectiveNext(a.Next) < EffectiveNext(b.Next);
}

int TSmartSchedule::RightInterval(int levelBefore)
{
    // Indexed by the level before the answer: a right answer at level 3 gives level 4, due today +
    // 7.
    static constexpr int Days[MaxLevel + 1] = {1, 1, 3, 7, 14, 30, 30, 60};
    return IsValidLevel(levelBefore) ? Days[levelBefore] : 0;
}

std::optional<TSmartState> TSmartSchedule::Advance(int levelBefore, bool right, QDate today)
{
    if (!IsValidLevel(levelBefore) || !today.isValid())
        return std::nullopt;
    TSmartState state;
    if (right) {
        // Level 7 stays at 7 and gets 60 days.
        state.Level = levelBefore < MaxLevel ? levelBefore + 1 : MaxLevel;
        state.Next = today.addDays(RightInterval(levelBefore));
    } else {
        // Levels 0 and 1 stay; every level from 2 up falls back to 2. Due again tomorrow.
        state.Level = levelBefore < 2 ? levelBefore : 2;
        state.Next = today.addDays(1);
    }
    return state;
}
