/*
 * Answers the best-score query from the high score in PlayerInfo.
 */
#include "falling/FallingTestSupport.h"

#include "profile/PlayerInfo.h"

namespace tf::test {

int FallingScreenLink::BestScore() const {
    return PlayerInfo::Instance().HighScore();
}

}  // namespace tf::test
