// The windowed game: a set-up dialog, then a board window in which a person
// plays against the engine, watches two engines, or plays both sides.
#include "frames/StandaloneTovrek.h"

int main(int argc, char** argv)
{
    tovrek::StandaloneTovrek::main(argc, argv);
}
