// A dress as plain data: the step it has reached and what was chosen for it,
// each choice as its index in the game manager's catalog list (-1: none
// chosen yet), the stones with their places on the dress picture in its
// pixels (the scenes place them in points, which vary with the frame).
//
// It is what the dress in progress is stored as and what the album keeps of
// each finished dress; it is read from and put back into the game manager
// (the princess and the Player). Indices read back from a file are checked
// against the catalog: one out of range is dropped (as not chosen) and said.
#pragma once

#include <string>
#include <vector>

#include <jansson.h>

#include "pel/base/Geometry.h"

class GameManager;
namespace pel {
class Settings;
}

struct DressRecord {
    struct PlacedStone {
        int stone = -1;  // index in the stones list
        float x = 0, y = 0;  // on the dress picture, in its pixels (the same on every frame size)
        pel::Vec2 inPoints() const;  // the place in the running frame's points
        bool operator==(const PlacedStone& o) const { return stone == o.stone && x == o.x && y == o.y; }
    };

    std::string step;  // a DressSteps name; "" for a record without one
    int princess = -1, cloth = -1, thread = -1, pattern = -1, embellishment = -1, tiara = -1, jewellery = -1;
    std::vector<PlacedStone> stones;

    // Stones a dress holds at most; more in a file are not read.
    static constexpr size_t kMaxStones = 200;

    // What the game manager holds now.
    static DressRecord ofGame(const GameManager* gm);
    // Puts the princess and every choice into the game manager (a choice not
    // made becomes the Player's default).
    void applyTo(GameManager* gm) const;

    bool operator==(const DressRecord& o) const;
    bool operator!=(const DressRecord& o) const { return !(*this == o); }
    // One line for logs: "princess 1, cloth 4, thread -, ...".
    std::string summary() const;

    // As keys of a settings store ("dress.*"), and their removal.
    void writeTo(pel::Settings& store) const;
    static void eraseFrom(pel::Settings& store);
    // False (with why) when the store holds no dress.
    static bool readFrom(const pel::Settings& store, DressRecord& out, std::string& why);

    // As a JSON object (new reference) and back; false (with why) for an
    // object that is not one.
    json_t* toJson() const;
    static bool fromJson(const json_t* object, DressRecord& out, std::string& why);

    // Drops indices the catalog does not have, logged with `where`.
    void clampToCatalog(const GameManager* gm, const char* where);
};
