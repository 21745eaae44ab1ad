/*
 * Turns a run's counts into a whole-number success percentage and that into a school grade.
 */
#include "questions/TGradeTable.h"

int TGradeTable::Success(int correct, int asked)
{
    if (asked <= 0)
        return 0;
    // The 64-bit product keeps correct × 100 from overflowing; 7 of 9 gives 77, grade "2".
    return static_cast<int>(static_cast<qint64>(correct) * 100 / asked);
}

QString TGradeTable::Grade(int success)
{
    struct TRow
    {
        int from;
        const char* grade;
    };
    // Lower bound of each row, best grade first; everything below 47 is 5.
    static constexpr TRow Rows[] = {{88, "1"}, {86, "1-2"}, {75, "2"}, {73, "2-3"},
                                    {62, "3"}, {60, "3-4"}, {49, "4"}, {47, "4-5"}};
    // Rows are checked best first and the first met bound wins, so 87 gives "1-2".
    for (const TRow& row : Rows) {
        if (success >= row.from)
            return QString::fromLatin1(row.grade);
    }
    return QStringLiteral("5");
}
