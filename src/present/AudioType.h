/*
 * Gives every sound a fixed number, grouped in ranges with gaps between them, and separates music
 * from effects.
 */
#pragma once
#include <string>

namespace tf {

// A new enumerator also needs a case in AudioTypeName and, to be playable, a row in
// AudioManager::SoundData.
enum class AudioType : int {
    None = 0,
    BgMusic = 1,
    BgMusic2 = 2,
    BgMusic3 = 3,
    BgMusic4 = 4,
    BgMusic5 = 5,
    BgMusic6 = 6,
    BgMusic7 = 7,
    ButtonClick = 21,
    ButtonClick2 = 22,
    ButtonClick3 = 23,
    Coin = 30,
    Crash = 40,
    singleLine = 51,
    placeBlock = 52,
    multiLine = 53,
    doubleLine = 54,
    blockTap = 55,
    blockBack = 56,
    gameOver = 61,
    newRecord = 62,
    clear = 70,
    combo_5_good = 71,
    combo_7_excellent = 72,
    combo_11_unbelivable = 73,
    readygo = 74,
    clear_row = 75,
    brick_stop = 76,
    end_game = 77,
    Max = 999,  // stands for every effect when stopping
};

// Decides whether a table row is loaded as music and listed for random play.
enum class SoundType : int { BgMusic = 1, Audio = 2, Max = 3 };

const char* AudioTypeName(AudioType t);

}  // namespace tf
