// tenfold_monkey: seeded random play of the headless game with invariant checks (see README).
#include <CLI/CLI.hpp>

#include "Monkey.h"

// Fills one MonkeyOptions from the command line and returns the run's result as the exit code, so
// a calling script can tell how it ended.
int main(int argc, char** argv) {
    tf::MonkeyOptions o;
    CLI::App app{"Random play of the headless game, checking what must always hold"};
    app.add_option("--seed", o.seed, "Seed of the monkey and of the game")->required();
    app.add_option("--frames", o.frames, "Frames to play (1/60 s each)")
        ->required()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.dataDir, "The game's data folder (kept across the monkey's restarts)")
        ->required();
    app.add_option("--out", o.outDir, "Where monkey-<seed>.jsonl goes after a violation");
    app.add_flag("--heartbeat", o.heartbeat,
                 "Store \"monkey.frame\" every frame and print each committed frame");
    // Returns from main on --help or a bad or missing option, so no Monkey is built then.
    CLI11_PARSE(app, argc, argv);
    // argc may be 0, and argv[0] is then null.
    o.executable = argc > 0 ? argv[0] : "";
    tf::Monkey monkey(o);
    return monkey.Run();
}
