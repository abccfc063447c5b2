#pragma once

// The voice lines of a unit type, as the sound configuration names them.
enum class UnitActionSound : int {
    SelectReady1 = 0,
    SelectReady2 = 1,
    StartMoving1 = 2,
    StartMoving2 = 3,
    CantMove = 4,
    WoundedAttack = 5,
    NoActionPoints1 = 6,
    NoActionPoints2 = 7,
    Ok1 = 8,
    Ok2 = 9,
    CantDo = 10,
    NestDestroyed = 11,
};
