#pragma once
// Plays the sound files. The player lives in a module of its own, loaded when
// the first sound is wanted: Qt Multimedia, the audio libraries and the
// connection to the sound server cost start-up time and memory that a
// program with its sounds off, or one only looking at results, never needs.

#include <QString>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the file (a full path) and returns at once; a sound still
    // playing stops first.
    virtual void play(const QString &path) = 0;
};

// The module's one entry point, by this name.
using MakeSoundPlayer = SoundPlayer *(*)();
inline constexpr const char *make_sound_player_name = "fudemaru_make_sound_player";
