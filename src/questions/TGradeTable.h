#pragma once

#include <QString>

// The school grade of a test run, shared by the test window and the smart test window.
class TGradeTable
{
public:
    // The success s of a run: correct × 100 / asked, whole-number division; 0 when nothing was asked.
    static int Success(int correct, int asked);
    // The grade of s: "1", "1-2", "2", "2-3", "3", "3-4", "4", "4-5" or "5".
    static QString Grade(int success);
};
