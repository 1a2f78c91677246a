/*
 * Generates the puzzle levels of every world and measures and checks them. Run asks Candidate for
 * random levels, has Measure rate each with the Solver, drops those CheckLevel faults, and keeps
 * one that lets difficulty rise from level to level. Candidate grows a board, cuts it into pieces,
 * adds fixed cells and extras, packs the tray and passes the result as text through
 * GameLevel::Parse. Random choices inside a candidate come from one Random passed by reference, so
 * the order of the draws is part of the result: adding or moving one changes the levels a seed
 * produces.
 */
#include "Generator.h"

#include <algorithm>
#include <map>
#include <set>

#include "Solver.h"
#include "jigsaw/TileRegion.h"

namespace tf::jigsawgen {

using jigsaw::GameLevel;
using jigsaw::HexPos;
using jigsaw::Piece;
using jigsaw::PieceDef;
using jigsaw::TileRegion;
using Cells = std::vector<HexPos>;

namespace {

// Level 1 gives `from` and level kLevels gives `to`.
int Ramp(int from, int to, int level) {
    // Rounded integer interpolation, so every compiler gives the same value.
    int num = (to - from) * (level - 1) * 2;
    // Both terms are doubled so that den / 2 is an exact half. If kLevels were 3, Ramp(0, 7, 2)
    // would have num 14 and den 4, and (14 + 2) / 4 = 4, so 3.5 rounds up. Negative values are
    // mirrored because integer division truncates toward zero.
    int den = (kLevels - 1) * 2;
    int step = num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    return from + step;
}

bool InBoard(HexPos p) {
    return p.x >= 0 && p.y >= 0 && p.x < kColumns && p.y < kRows;
}
bool InTray(HexPos p) {
    return p.x >= 0 && p.y >= 0 && p.x < kTrayColumns && p.y < kTrayRows;
}

// Flood fill from the first cell; the cells are connected if it reaches them all. Repeated cells
// collapse in the set and do no harm, and an empty list counts as not connected.
bool Connected(const Cells& cells) {
    if (cells.empty()) return false;
    std::set<HexPos> all(cells.begin(), cells.end()), seen{cells.front()};
    std::vector<HexPos> stack{cells.front()};
    while (!stack.empty()) {
        HexPos p = stack.back();
        stack.pop_back();
        for (HexPos n : jigsaw::Neighbours(p))
            if (all.count(n) && seen.insert(n).second) stack.push_back(n);
    }
    return seen.size() == all.size();
}

// Drawn size of cells at scale 1 (the board's rule: span plus one cell).
Vec2 DrawnSize(const Cells& cells) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (HexPos c : cells) {
        Vec2 p = jigsaw::TilePosition(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x1 - x0 + jigsaw::kTileWidth, y1 - y0 + jigsaw::kTileHeight};
}

// Squared distance of each cell to the cells' centroid, in exact integer steps scaled by n.
std::vector<double> CentroidDistances(const Cells& cells) {
    long long n = static_cast<long long>(cells.size()), sx = 0, sy = 0;
    auto hx = [](HexPos c) { return 63LL * c.x; };
    // Rows count in half steps, because odd columns sit half a row further along than even ones.
    auto hy = [](HexPos c) { return 2LL * c.y + (jigsaw::IsOdd(c.x) ? 2 : 1); };
    for (HexPos c : cells) sx += hx(c), sy += hy(c);
    std::vector<double> out;
    for (HexPos c : cells) {
        double a = static_cast<double>(n * hx(c) - sx), b = static_cast<double>(n * hy(c) - sy);
        out.push_back(a * a + 1322.922384 * b * b);
    }
    return out;
}

// Centre (nearest the centroid) first, the rest in reading order.
Cells OrderPiece(Cells cells) {
    std::sort(cells.begin(), cells.end());
    auto d = CentroidDistances(cells);
    size_t best = static_cast<size_t>(std::min_element(d.begin(), d.end()) - d.begin());
    // Rotating only the range up to `best` brings that cell to the front and keeps the others in
    // order: with best at index 2, a b c d becomes c a b d.
    std::rotate(cells.begin(), cells.begin() + static_cast<long>(best),
                cells.begin() + static_cast<long>(best) + 1);
    return cells;
}

// Fisher-Yates written out by hand, because the order std::shuffle produces is left to the library
// and the same seed could then give other levels elsewhere. Range excludes its upper bound, so i +
// 1 lets an element stay where it is.
template <class T>
void Shuffle(std::vector<T>& v, Random& r) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(r.Range(0, i + 1))]);
}

// The list must not be empty. The result refers into v, so it lasts only as long as v is left
// unchanged.
template <class T>
const T& Pick(const std::vector<T>& v, Random& r) {
    return v[static_cast<size_t>(r.Range(0, static_cast<int>(v.size())))];
}

// Grows outward from the middle cell and returns the cells sorted, as they come from a set. The
// result is empty if the board fills up before n cells are reached.
Cells GrowBoard(int n, Random& r) {
    std::set<HexPos> region{{kColumns / 2, kRows / 2}};
    while (static_cast<int>(region.size()) < n) {
        // Counts for each free cell how many region cells it touches. The square of that count is
        // its weight, so a cell touching three is nine times as likely as one touching a single
        // cell, which favours compact boards.
        std::map<HexPos, int> frontier;
        for (HexPos p : region)
            for (HexPos q : jigsaw::Neighbours(p))
                if (InBoard(q) && !region.count(q)) ++frontier[q];
        if (frontier.empty()) return {};
        int total = 0;
        for (auto& [p, k] : frontier) total += k * k;
        // Walks the weights until the draw is used up. With weights 1, 4 and 9 the draw is 0 to
        // 13; a 4 becomes 3, then -1, and takes the second cell.
        int pick = r.Range(0, total);
        for (auto& [p, k] : frontier) {
            pick -= k * k;
            if (pick < 0) {
                region.insert(p);
                break;
            }
        }
    }
    return Cells(region.begin(), region.end());
}

// Starts from an even split, so 8 cells in 3 pieces give 3, 3, 2, then moves single cells between
// random pieces. Each move keeps the total, and its limits keep sizes that start within 2 to 6
// inside that range.
std::vector<int> PieceSizes(int cells, int pieces, Random& r) {
    std::vector<int> sizes(static_cast<size_t>(pieces), cells / pieces);
    for (int i = 0; i < cells % pieces; ++i) ++sizes[static_cast<size_t>(i)];
    for (int k = 0; k < pieces; ++k) {
        auto i = static_cast<size_t>(r.Range(0, pieces)), j = static_cast<size_t>(r.Range(0, pieces));
        if (i != j && sizes[i] > 2 && sizes[j] < 6) --sizes[i], ++sizes[j];
    }
    return sizes;
}

// Splits the board into connected pieces of about the given sizes; empty on failure.
std::vector<Cells> Partition(const Cells& board, std::vector<int> sizes, Random& r) {
    std::set<HexPos> all(board.begin(), board.end());
    std::map<HexPos, int> owner;
    size_t count = sizes.size();
    std::vector<Cells> pieces(count);
    // Seeds far apart: each next seed is a cell farthest (in steps) from the seeds so far.
    std::map<HexPos, int> dist;
    // A distance larger than any real path marks cells that no seed has reached yet.
    for (HexPos c : board) dist[c] = 1 << 20;
    for (size_t i = 0; i < count; ++i) {
        HexPos seed = board[static_cast<size_t>(r.Range(0, static_cast<int>(board.size())))];
        if (i > 0) {
            int far = -1;
            Cells best;
            for (auto& [c, d] : dist) {
                if (owner.count(c)) continue;
                if (d > far) far = d, best.clear();
                if (d == far) best.push_back(c);
            }
            // Happens only when every cell already belongs to a seed, that is, when more pieces
            // are wanted than the board has cells.
            if (best.empty()) return {};
            seed = Pick(best, r);
        }
        owner[seed] = static_cast<int>(i);
        pieces[i].push_back(seed);
        std::vector<HexPos> queue{seed};
        dist[seed] = 0;
        // Spreads from the new seed but queues only cells it brings closer, so dist stays the
        // distance to the nearest seed. The board test has to come first: dist[n] would otherwise
        // add cells outside the board, and a later seed could land on one.
        for (size_t q = 0; q < queue.size(); ++q)
            for (HexPos n : jigsaw::Neighbours(queue[q]))
                if (all.count(n) && dist[n] > dist[queue[q]] + 1)
                    dist[n] = dist[queue[q]] + 1, queue.push_back(n);
    }
    auto freeAround = [&](HexPos c) {
        int k = 0;
        for (HexPos n : jigsaw::Neighbours(c)) k += all.count(n) && !owner.count(n) ? 1 : 0;
        return k;
    };
    // In each round every unfinished piece may take one cell, in a fresh random order, so no piece
    // can run ahead and wall in the others. A cell is only added next to its own piece, which
    // keeps pieces connected.
    for (bool grew = true; grew;) {
        grew = false;
        std::vector<size_t> order(count);
        for (size_t i = 0; i < count; ++i) order[i] = i;
        Shuffle(order, r);
        for (size_t i : order) {
            if (static_cast<int>(pieces[i].size()) >= sizes[i]) continue;
            Cells options;
            // Seven is above any possible count, as a hex cell has six neighbours. Cells with the
            // fewest free neighbours win because they are the likeliest to be cut off: counts of
            // 3, 1 and 1 leave the last two to choose from.
            int fewest = 7;
            for (HexPos c : pieces[i])
                for (HexPos n : jigsaw::Neighbours(c)) {
                    if (!all.count(n) || owner.count(n) || std::count(options.begin(), options.end(), n))
                        continue;
                    int f = freeAround(n);
                    if (f < fewest) fewest = f, options.clear();
                    if (f == fewest) options.push_back(n);
                }
            if (options.empty()) continue;
            HexPos c = Pick(options, r);
            owner[c] = static_cast<int>(i);
            pieces[i].push_back(c);
            grew = true;
        }
    }
    // Cells left over join a neighbouring piece that still has room.
    for (bool moved = true; moved;) {
        moved = false;
        for (HexPos c : board) {
            if (owner.count(c)) continue;
            int best = -1;
            for (HexPos n : jigsaw::Neighbours(c)) {
                auto it = owner.find(n);
                if (it == owner.end() || pieces[static_cast<size_t>(it->second)].size() >= 6) continue;
                if (best < 0 ||
                    pieces[static_cast<size_t>(it->second)].size() < pieces[static_cast<size_t>(best)].size())
                    best = it->second;
            }
            if (best < 0) continue;
            owner[c] = best;
            pieces[static_cast<size_t>(best)].push_back(c);
            moved = true;
        }
    }
    // A cell still without an owner, or a piece outside 2 to 6 cells, discards the whole split;
    // Candidate then gives up and Run tries again.
    if (owner.size() != board.size()) return {};
    for (auto& p : pieces)
        if (p.size() < 2 || p.size() > 6) return {};
    return pieces;
}

// Places both pieces at the same centre and compares the cells they cover. Raw coordinates would
// not do, since odd and even columns are offset differently. No turned or mirrored form is tried.
bool SameShape(const Cells& a, const Cells& b) {
    if (a.size() != b.size()) return false;
    Piece pa = Piece::FromDef(0, PieceDef{OrderPiece(a), {0, 0}, false});
    Piece pb = Piece::FromDef(0, PieceDef{OrderPiece(b), {0, 0}, false});
    auto na = TileRegion::GetMatchPositions(pa.center, pa), nb = TileRegion::GetMatchPositions(pa.center, pb);
    std::sort(na.begin(), na.end());
    std::sort(nb.begin(), nb.end());
    return na == nb;
}

// A decoy: `source` with one cell moved elsewhere on the board, still connected, a new shape.
std::optional<Cells> LookAlike(const Cells& source, const std::set<HexPos>& slots,
                               const std::vector<Cells>& required, Random& r) {
    for (int tries = 0; tries < 40; ++tries) {
        Cells cells = source;
        cells.erase(cells.begin() + r.Range(0, static_cast<int>(cells.size())));
        // Taking out a cell that joined two parts would leave the piece broken, so that try is
        // spent and another cell is drawn.
        if (!Connected(cells)) continue;
        Cells options;
        for (HexPos c : cells)
            for (HexPos n : jigsaw::Neighbours(c))
                if (slots.count(n) && !std::count(source.begin(), source.end(), n) &&
                    !std::count(options.begin(), options.end(), n))
                    options.push_back(n);
        if (options.empty()) continue;
        cells.push_back(Pick(options, r));
        bool fresh = true;
        for (auto& q : required) fresh = fresh && !SameShape(q, cells);
        if (fresh) return cells;
    }
    return std::nullopt;
}

// Grows on the board's own slots, so the shape is certain to fit the empty board somewhere. It may
// repeat a required shape, which LookAlike rules out. An empty result means it ran out of
// neighbours before reaching `size`.
Cells RandomShape(int size, const Cells& board, Random& r) {
    std::set<HexPos> slots(board.begin(), board.end());
    Cells cells{Pick(board, r)};
    while (static_cast<int>(cells.size()) < size) {
        Cells options;
        for (HexPos c : cells)
            for (HexPos n : jigsaw::Neighbours(c))
                if (slots.count(n) && !std::count(cells.begin(), cells.end(), n) &&
                    !std::count(options.begin(), options.end(), n))
                    options.push_back(n);
        if (options.empty()) return {};
        cells.push_back(Pick(options, r));
    }
    return cells;
}

// Homes packed in the given order, outlines apart by at least one cell.
// Row by row from the top, so the tray reads left to right; column by column when that is too tight.
std::optional<std::vector<HexPos>> PackTray(const std::vector<Piece>& pieces, Random& r, bool byRows) {
    std::set<HexPos> used;
    std::vector<HexPos> homes(pieces.size());
    // Half of the time no centre may stand in column 0, which varies the layout; other cells of a
    // piece may still reach into that column.
    int start = r.Range(0, 2);
    for (size_t i = 0; i < pieces.size(); ++i) {
        bool placed = false;
        for (int k = 0; k < kTrayRows * kTrayColumns && !placed; ++k) {
            int x = byRows ? k % kTrayColumns : k / kTrayRows;
            int y = byRows ? kTrayRows - 1 - k / kTrayColumns : k % kTrayRows;
            if (x < start) continue;
            auto cells = TileRegion::GetMatchPositions({x, y}, pieces[i]);
            bool ok = true;
            for (HexPos c : cells) {
                if (!InTray(c) || used.count(c)) ok = false;
                for (HexPos n : jigsaw::Neighbours(c)) ok = ok && !used.count(n);
            }
            if (!ok) continue;
            for (HexPos c : cells) used.insert(c);
            homes[i] = {x, y};
            placed = true;
        }
        if (!placed) return std::nullopt;
    }
    return homes;
}

// Writes the cells with the centre first, then the home, then an r for an extra: cells a and b
// with home h give a-b-h-r. GameLevel::Parse reads this form, so the two must change together.
std::string PieceText(const Cells& cells, HexPos home, bool extra) {
    std::string s;
    for (HexPos c : cells) s += jigsaw::FormatPair(c) + "-";
    s += jigsaw::FormatPair(home);
    if (extra) s += "-r";
    return s;
}

// Extras are skipped, as they have no place in the solution. Fewer than three required pieces
// never count as sorted, since so short a list is often in order by chance.
bool SortedByCentre(const std::vector<Piece>& pieces) {
    std::vector<HexPos> centres;
    for (auto& p : pieces)
        if (!p.isExtra) centres.push_back(p.center);
    return centres.size() >= 3 && std::is_sorted(centres.begin(), centres.end());
}

std::vector<std::vector<int>> Orders(size_t count, int world, int level) {
    // Seeded from kSeed and the level's number, not from the generator's own stream, so measuring
    // a level again tries the same orders and gives the same difficulty.
    Random r(kSeed * 7919 + static_cast<uint64_t>(world * 1000 + level));
    std::vector<std::vector<int>> orders;
    for (int k = 0; k < kOrders; ++k) {
        std::vector<int> o(count);
        for (size_t i = 0; i < count; ++i) o[i] = static_cast<int>(i);
        Shuffle(o, r);
        orders.push_back(o);
    }
    return orders;
}

}  // namespace

// The values are slots, pieces, fixed cells and extras. Slots per piece must average between 2 and
// 6 or Partition cannot succeed; world 4 ends at 56 / 13, about 4.3. Slots and fixed cells also
// share the board, so their sum, 62 at that point, has to fit within kColumns * kRows.
Params ParamsFor(int world, int level) {
    Params p;
    switch (world) {
        case 1:
            p = {Ramp(8, 24, level), Ramp(3, 6, level), 0, 0};
            break;
        case 2:
            p = {Ramp(20, 34, level), Ramp(5, 8, level), Ramp(1, 4, level), 0};
            break;
        case 3:
            p = {Ramp(30, 44, level), Ramp(7, 10, level), Ramp(2, 5, level), 1};
            break;
        default:
            p = {Ramp(40, 56, level), Ramp(9, 13, level), Ramp(3, 6, level), level <= 30 ? 1 : 2};
            break;
    }
    p.lookAlike = world == 4;
    // From world 3 on, a level may have at most 8 solutions. Earlier worlds use the same cap that
    // Measure passes to CountSolutions.
    p.maxSolutions = world >= 3 ? 8 : kSolutionCap;
    return p;
}

LevelStats Measure(const GameLevel& level, int world, int levelNumber) {
    LevelStats s;
    s.slots = level.SlotCount();
    s.fixed = level.FixedCount();
    for (auto& d : level.pieceDefs) {
        if (d.isExtra) {
            ++s.extras;
        } else {
            ++s.pieces;
            s.sizes.push_back(static_cast<int>(d.cells.size()));
        }
    }
    Solver solver(level);
    s.solutions = solver.CountSolutions(kSolutionCap);
    std::vector<long long> nodes;
    for (auto& order : Orders(level.pieceDefs.size(), world, levelNumber))
        nodes.push_back(solver.NodesToFirst(order));
    std::sort(nodes.begin(), nodes.end());
    // The median of the search costs, so one unlucky order does not decide the rating: 10, 30, 50
    // and 900 nodes give (30 + 50) / 2 = 40. Taking the two middle values relies on kOrders being
    // even.
    s.difficulty = (nodes[kOrders / 2 - 1] + nodes[kOrders / 2]) / 2;
    s.maxNodes = nodes.back();
    return s;
}

// Gathers every broken rule instead of stopping at the first; an empty list means the level
// passes. Counts and solutions are taken from `stats`, which must have been measured on this same
// level.
std::vector<std::string> CheckLevel(const GameLevel& level, const Params& params, const LevelStats& stats) {
    std::vector<std::string> errors;
    auto fail = [&](const std::string& e) { errors.push_back(e); };
    Cells slots, all;
    std::set<HexPos> slotSet;
    for (auto& c : level.cells) {
        all.push_back(c.position);
        if (!c.fixed) slots.push_back(c.position), slotSet.insert(c.position);
    }
    // Only the span matters, so a board need not start at column or row 0.
    int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
    for (HexPos c : all)
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    if (x1 - x0 + 1 > kColumns || y1 - y0 + 1 > kRows) fail("board larger than 9 x 7");
    Vec2 size = DrawnSize(all);
    if (size.x > 640.0f || size.y > 600.0f) fail("board wider than 640 x 600");
    if (!Connected(slots)) fail("slots not connected");
    for (auto& c : level.cells) {
        if (!c.fixed) continue;
        bool touches = false;
        for (HexPos n : jigsaw::Neighbours(c.position)) touches = touches || slotSet.count(n);
        if (!touches) fail("fixed cell " + jigsaw::FormatPair(c.position) + " touches no slot");
    }

    std::vector<Piece> pieces;
    for (size_t i = 0; i < level.pieceDefs.size(); ++i)
        pieces.push_back(Piece::FromDef(static_cast<int>(i), level.pieceDefs[i]));
    std::map<HexPos, int> cover;
    std::set<int> requiredSizes;
    std::vector<Cells> required;
    for (auto& p : pieces) {
        const Cells& cells = p.defaultPositions;
        std::string name = "piece " + std::to_string(p.id);
        if (cells.size() < 2 || cells.size() > 6)
            fail(name + " has " + std::to_string(cells.size()) + " cells");
        if (!Connected(cells)) fail(name + " not connected");
        auto d = CentroidDistances(cells);
        // The same rule OrderPiece follows. A tie passes, because only a first cell strictly
        // further away than the nearest is refused.
        if (d.front() > *std::min_element(d.begin(), d.end()))
            fail(name + " first cell is not nearest its centroid");
        if (p.isExtra) continue;
        requiredSizes.insert(static_cast<int>(cells.size()));
        required.push_back(cells);
        for (HexPos c : cells) ++cover[c];
    }
    // Reading cover[s] also adds an entry of 0 for an uncovered slot. After this loop the map
    // holds every slot, so a larger size in the next test can only come from piece cells outside
    // the slots.
    for (HexPos s : slots)
        if (cover[s] != 1)
            fail("slot " + jigsaw::FormatPair(s) + " covered " + std::to_string(cover[s]) + " times");
    if (cover.size() != slots.size()) fail("required pieces reach beyond the slots");
    for (auto& p : pieces) {
        if (!p.isExtra) continue;
        std::string name = "extra " + std::to_string(p.id);
        if (!requiredSizes.count(static_cast<int>(p.TileCount())))
            fail(name + " has no required piece's size");
        bool fits = false;
        // Tries the extra with its centre on every slot, ignoring all other pieces; one place
        // where each of its cells lands on a slot is enough.
        for (HexPos a : slots) {
            bool ok = true;
            for (HexPos c : TileRegion::GetMatchPositions(a, p)) ok = ok && slotSet.count(c);
            fits = fits || ok;
        }
        if (!fits) fail(name + " fits nowhere on the empty board");
        if (params.lookAlike) {
            bool alike = false;
            for (auto& q : required) {
                if (q.size() != p.TileCount()) continue;
                size_t shared = 0;
                for (HexPos c : q)
                    shared += std::count(p.defaultPositions.begin(), p.defaultPositions.end(), c);
                // Compares positions, not just outlines: a 5-cell extra must share exactly 4 cells
                // with some required piece where both stand by default, and still differ from it
                // in shape.
                alike = alike || (shared + 1 == q.size() && !SameShape(q, p.defaultPositions));
            }
            if (!alike) fail(name + " is no look-alike of a required piece");
        }
    }

    // Tray: outlines apart, inside 680 x 300 at half scale, not a copy of the solution.
    std::map<HexPos, int> outline;
    Cells trayCells;
    std::set<std::pair<float, float>> offsets;
    for (auto& p : pieces) {
        for (HexPos c : TileRegion::GetMatchPositions(p.bottomPosition, p)) {
            // A cell used by two pieces takes one entry here but two in trayCells, so differing
            // sizes reveal an overlap. The stored number is id + 1, which the messages below undo.
            outline[c] = p.id + 1;
            trayCells.push_back(c);
        }
        Vec2 off = jigsaw::TilePosition(p.bottomPosition) - jigsaw::TilePosition(p.center);
        offsets.insert({off.x, off.y});
    }
    if (outline.size() != trayCells.size()) fail("tray outlines overlap");
    for (auto& [c, id] : outline)
        for (HexPos n : jigsaw::Neighbours(c))
            if (auto it = outline.find(n); it != outline.end() && it->second != id)
                fail("tray outlines of pieces " + std::to_string(id - 1) + " and " +
                     std::to_string(it->second - 1) + " touch");
    Vec2 tray = DrawnSize(trayCells) * 0.5f;
    if (tray.x > 680.0f || tray.y > 300.0f) fail("tray larger than 680 x 300");
    // If every piece is shifted by the same amount, the tray shows the solved picture merely
    // moved. A single piece always has one offset, so it is exempt.
    if (offsets.size() == 1 && pieces.size() > 1) fail("the tray mirrors the solution");
    if (SortedByCentre(pieces)) fail("pieces listed in solution order");

    if (stats.slots != params.slots)
        fail("slots " + std::to_string(stats.slots) + ", want " + std::to_string(params.slots));
    if (stats.pieces != params.pieces)
        fail("pieces " + std::to_string(stats.pieces) + ", want " + std::to_string(params.pieces));
    if (stats.fixed != params.fixed)
        fail("fixed " + std::to_string(stats.fixed) + ", want " + std::to_string(params.fixed));
    if (stats.extras != params.extras)
        fail("extras " + std::to_string(stats.extras) + ", want " + std::to_string(params.extras));
    if (stats.solutions < 1) fail("no solution");
    if (stats.solutions > params.maxSolutions) fail(std::to_string(stats.solutions) + " solutions");
    return errors;
}

namespace {
// The trailing 5-level moving average of the first n difficulties, as sum and count.
std::pair<long long, long long> MovingSum(const std::vector<long long>& d, size_t n) {
    long long sum = 0, count = 0;
    for (size_t i = n >= 5 ? n - 5 : 0; i < n; ++i) sum += d[i], ++count;
    return {sum, count};
}

// Compares s1 / c1 with s0 / c0 by cross-multiplying, which avoids rounding. Up to five levels,
// the newest value must reach the average before it. After that it must be at least the value
// leaving the window: 10, 20, 30, 40, 50, 5 fails because 5 replaces 10.
bool AverageHolds(const std::vector<long long>& d) {
    if (d.size() < 2) return true;
    auto [s1, c1] = MovingSum(d, d.size());
    auto [s0, c0] = MovingSum(d, d.size() - 1);
    return s1 * c0 >= s0 * c1;
}

long long FirstTenMax(const std::vector<LevelStats>& world) {
    long long m = 0;
    for (size_t i = 0; i < 10 && i < world.size(); ++i) m = std::max(m, world[i].difficulty);
    return m;
}
}  // namespace

// The average starts anew in each world. Across worlds, each of the first ten levels must be
// harder than the hardest of the previous world's first ten; equal is not enough. Run applies the
// same two tests while choosing, so they must stay in step.
std::vector<std::string> CheckRamp(const std::vector<std::vector<LevelStats>>& worlds) {
    std::vector<std::string> errors;
    for (size_t w = 0; w < worlds.size(); ++w) {
        std::vector<long long> d;
        for (size_t l = 0; l < worlds[w].size(); ++l) {
            d.push_back(worlds[w][l].difficulty);
            if (!AverageHolds(d))
                errors.push_back("world " + std::to_string(w + 1) + " level " + std::to_string(l + 1) +
                                 ": the moving average of D falls");
            if (w > 0 && l < 10 && worlds[w][l].difficulty <= FirstTenMax(worlds[w - 1]))
                errors.push_back("world " + std::to_string(w + 1) + " level " + std::to_string(l + 1) +
                                 ": D not above the previous world's first ten");
        }
    }
    return errors;
}

// Builds one random level, or returns nothing as soon as a step fails. It does not retry, since
// Run simply asks again with the same Random, which has moved on by then.
std::optional<GameLevel> Generator::Candidate(const Params& params, Random& r) {
    Cells board = GrowBoard(params.slots, r);
    if (board.empty()) return std::nullopt;
    std::set<HexPos> slotSet(board.begin(), board.end());
    auto parts = Partition(board, PieceSizes(params.slots, params.pieces, r), r);
    if (parts.empty()) return std::nullopt;

    // Only cells next to a slot are collected, which meets CheckLevel's rule that each fixed cell
    // touches one. Shuffling before taking the first few makes the choice random.
    Cells fixedOptions;
    for (HexPos c : board)
        for (HexPos n : jigsaw::Neighbours(c))
            if (InBoard(n) && !slotSet.count(n) && !std::count(fixedOptions.begin(), fixedOptions.end(), n))
                fixedOptions.push_back(n);
    Shuffle(fixedOptions, r);
    if (static_cast<int>(fixedOptions.size()) < params.fixed) return std::nullopt;
    Cells fixed(fixedOptions.begin(), fixedOptions.begin() + params.fixed);
    std::sort(fixed.begin(), fixed.end());

    std::vector<std::pair<Cells, bool>> all;
    for (auto& p : parts) all.push_back({OrderPiece(p), false});
    for (int e = 0; e < params.extras; ++e) {
        std::optional<Cells> extra;
        if (params.lookAlike) {
            std::vector<Cells> sources;
            // Two-cell pieces are left out as sources. If no larger piece exists, no look-alike
            // can be made and the candidate is dropped.
            for (auto& p : parts)
                if (p.size() >= 3) sources.push_back(p);
            if (sources.empty()) return std::nullopt;
            extra = LookAlike(Pick(sources, r), slotSet, parts, r);
        } else {
            extra = RandomShape(static_cast<int>(Pick(parts, r).size()), board, r);
        }
        if (!extra || extra->empty()) return std::nullopt;
        all.push_back({OrderPiece(*extra), true});
    }
    // Mixes extras in with the required pieces, so a piece's place in the list does not give it
    // away.
    Shuffle(all, r);

    std::vector<Piece> pieces;
    for (size_t i = 0; i < all.size(); ++i)
        pieces.push_back(Piece::FromDef(static_cast<int>(i), PieceDef{all[i].first, {0, 0}, all[i].second}));
    // CheckLevel would refuse this order too; stopping here saves the packing and the far costlier
    // solver runs.
    if (SortedByCentre(pieces)) return std::nullopt;
    // The tray is filled in an order of its own, so homes do not follow the level order either.
    std::vector<size_t> packOrder(pieces.size());
    for (size_t i = 0; i < packOrder.size(); ++i) packOrder[i] = i;
    Shuffle(packOrder, r);
    std::vector<Piece> packed;
    for (size_t i : packOrder) packed.push_back(pieces[i]);
    auto homes = PackTray(packed, r, true);
    if (!homes) homes = PackTray(packed, r, false);
    if (!homes) return std::nullopt;
    std::vector<HexPos> homeOf(pieces.size());
    // Turns the packing order back into the level's order. With packOrder 2, 0, 1 the first home
    // found belongs to piece 2.
    for (size_t k = 0; k < packOrder.size(); ++k) homeOf[packOrder[k]] = (*homes)[k];

    std::string positions, piecesText;
    for (HexPos c : board) positions += (positions.empty() ? "" : "|") + jigsaw::FormatPair(c);
    for (HexPos c : fixed) positions += "|" + jigsaw::FormatPair(c) + ",1";
    for (size_t i = 0; i < all.size(); ++i)
        piecesText += (i ? "|" : "") + PieceText(all[i].first, homeOf[i], all[i].second);
    std::string reason;
    // Going through the text form means the level that gets measured and checked is what Parse
    // reads from it, not a separately built copy.
    return GameLevel::Parse(positions, piecesText, reason);
}

void Generator::Run() {
    levels.assign(kWorlds, {});
    stats.assign(kWorlds, {});
    for (int w = 1; w <= kWorlds; ++w) {
        std::vector<long long> d;
        // Worlds must be built in order, as this reads the finished stats of the one before. World
        // 1 has no such bar, and -1 lets any node count pass.
        long long previousFirstTen = w > 1 ? FirstTenMax(stats[static_cast<size_t>(w - 2)]) : -1;
        for (int l = 1; l <= kLevels; ++l) {
            Params params = ParamsFor(w, l);
            // Every level gets its own stream, so the number of tries one level takes does not
            // shift the draws of the next. The seeds stay distinct as long as kLevels is at most
            // 100.
            Random r(seed_ * 1000003ULL + static_cast<uint64_t>(w * 100 + l));
            std::optional<GameLevel> chosen, fallback;
            LevelStats chosenStats, fallbackStats;
            int fitting = 0;
            // Of the first few candidates that keep the ramp, the easiest: a spike now would
            // hold the average up for the next five levels.
            for (int attempt = 0; attempt < 1500 && fitting < 3; ++attempt) {
                ++attempts;
                auto cand = Candidate(params, r);
                if (!cand) continue;
                LevelStats s = Measure(*cand, w, l);
                if (!CheckLevel(*cand, params, s).empty()) continue;
                // The hardest valid candidate is kept even if it breaks the ramp, and is used only
                // when none of the tries keeps it. CheckRamp would report such a level.
                if (!fallback || s.difficulty > fallbackStats.difficulty) fallback = cand, fallbackStats = s;
                // The candidate's difficulty is added only for the test and removed again; the
                // value of the level finally chosen goes in after the loop.
                d.push_back(s.difficulty);
                bool ramp = AverageHolds(d) && (l > 10 || s.difficulty > previousFirstTen);
                d.pop_back();
                if (!ramp) continue;
                ++fitting;
                if (!chosen || s.difficulty < chosenStats.difficulty) chosen = cand, chosenStats = s;
            }
            if (!chosen) chosen = fallback, chosenStats = fallbackStats;
            // With no valid candidate at all, an empty level still takes the place, so positions
            // in `levels` and `stats` keep matching the level numbers.
            if (!chosen) chosen = GameLevel{}, chosenStats = {};
            d.push_back(chosenStats.difficulty);
            levels[static_cast<size_t>(w - 1)].push_back(*chosen);
            stats[static_cast<size_t>(w - 1)].push_back(chosenStats);
        }
    }
}

}  // namespace tf::jigsawgen
