#pragma once

#include <QtGlobal>

// Which of the three Czech count forms a number takes in the program's messages: 1 "výraz",
// 2–4 "výrazy", anything else (0, 5 and more, 21, 22, ...) "výrazů".
enum class TCzechPlural
{
    One,
    Few,
    Many,
};

constexpr TCzechPlural CzechPluralOf(qint64 count)
{
    if (count == 1)
        return TCzechPlural::One;
    if (count >= 2 && count <= 4)
        return TCzechPlural::Few;
    return TCzechPlural::Many;
}
