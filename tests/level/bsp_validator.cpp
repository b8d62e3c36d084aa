#include "level/bsp_validator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "level/memory_level.h"
#include "support/bytes.h"

namespace
{

struct Point
{
    int32_t x, y;
};
struct Line
{
    int32_t start, end, side1, side2;
};
struct SegRecord
{
    int32_t start, end, angle, lineDef, side, offset;
};
struct SubSectorRecord
{
    int32_t count, first;
};
struct Box
{
    int32_t top, bottom, left, right;
};
struct NodeRecord
{
    int32_t x, y, dx, dy;
    Box box[2];       // right, left
    uint16_t child[2];  // right, left
};

constexpr uint16_t SubSectorBit = 0x8000;

// Which side of the partition a point lies on: 1 right, -1 left, 0 on the line, or, with a
// tolerance, within that many units of the line.
int SideOf(const NodeRecord &node, Point p, double tolerance = 0)
{
    int64_t a = static_cast<int64_t>(p.x - node.x) * node.dy;
    int64_t b = static_cast<int64_t>(p.y - node.y) * node.dx;
    if (std::fabs(static_cast<double>(a - b)) <= tolerance * std::hypot(node.dx, node.dy))
        return 0;
    return (a > b) - (a < b);
}

// How far a cut may move a point from the exact geometry: a split point is rounded to whole
// units, and a seg's offset to whole units too. A seg cut again is cut between points that
// are already rounded, so a point made by k cuts may lie up to k times this far off.
constexpr double CutRounding = 1.5;

class Validator
{
public:
    explicit Validator(const SavedLevel &level) : level_(level) {}

    std::vector<std::string> Run()
    {
        if (!Decode())
            return faults_;
        CheckSegs();
        CheckSubSectors();
        if (faults_.empty())
            CheckTree();
        CheckCoverage();
        CheckReject();
        CheckBlockmap();
        return faults_;
    }

    // The node builder's own output: a list of segs that forms one convex region gets one
    // sub-sector and no node, which the saver then covers with a node of its own.
    std::vector<std::string> RunOnBuilderOutput()
    {
        if (!Decode())
            return faults_;
        CheckSegs();
        bool lone = nodes_.empty() && subSectors_.size() == 1;
        if (lone)
            nodes_.push_back({});  // stands in for the saver's node; the tree is not walked
        CheckSubSectors();
        if (lone)
            nodes_.clear();
        if (faults_.empty())
            CheckTree();
        CheckCoverage();
        return faults_;
    }

    std::vector<std::string> RunOnBlockmap()
    {
        if (Decode())
            CheckBlockmap();
        return faults_;
    }

private:
    const SavedLevel &level_;
    std::vector<std::string> faults_;
    std::vector<Point> vertexes_;
    std::vector<Line> lines_;
    std::vector<SegRecord> segs_;
    std::vector<SubSectorRecord> subSectors_;
    std::vector<NodeRecord> nodes_;
    int32_t sideDefCount_ = 0, sectorCount_ = 0;
    std::map<std::pair<int32_t, int32_t>, int> cuts_;  // by LineDef and side
    std::map<std::pair<int32_t, int32_t>, std::vector<Point>> chainEnds_;
    int mostCuts_ = 0;

    void Fault(const std::string &text) { faults_.push_back(text); }

    bool SizeIs(const char *name, const std::vector<uint8_t> &bytes, size_t record)
    {
        if (bytes.size() % record == 0)
            return true;
        Fault(std::string(name) + " is not a whole number of records");
        return false;
    }

    bool Decode()
    {
        bool whole = SizeIs("LINEDEFS", level_.lineDefs, 14) & SizeIs("SIDEDEFS", level_.sideDefs, 30) &
                     SizeIs("VERTEXES", level_.vertexes, 4) & SizeIs("SEGS", level_.segs, 12) &
                     SizeIs("SSECTORS", level_.subSectors, 4) & SizeIs("NODES", level_.nodes, 28) &
                     SizeIs("SECTORS", level_.sectors, 26);
        if (!whole)
            return false;
        for (size_t at = 0; at < level_.vertexes.size(); at += 4)
            vertexes_.push_back({Int16At(level_.vertexes, at), Int16At(level_.vertexes, at + 2)});
        for (size_t at = 0; at < level_.lineDefs.size(); at += 14)
            lines_.push_back({Int16At(level_.lineDefs, at), Int16At(level_.lineDefs, at + 2), Int16At(level_.lineDefs, at + 10),
                              Int16At(level_.lineDefs, at + 12)});
        for (size_t at = 0; at < level_.segs.size(); at += 12)
            segs_.push_back({Int16At(level_.segs, at), Int16At(level_.segs, at + 2), Uint16At(level_.segs, at + 4),
                             Int16At(level_.segs, at + 6), Int16At(level_.segs, at + 8), Int16At(level_.segs, at + 10)});
        for (size_t at = 0; at < level_.subSectors.size(); at += 4)
            subSectors_.push_back({Int16At(level_.subSectors, at), Int16At(level_.subSectors, at + 2)});
        for (size_t at = 0; at < level_.nodes.size(); at += 28)
        {
            NodeRecord node;
            node.x = Int16At(level_.nodes, at);
            node.y = Int16At(level_.nodes, at + 2);
            node.dx = Int16At(level_.nodes, at + 4);
            node.dy = Int16At(level_.nodes, at + 6);
            for (size_t b = 0; b < 2; b++)
                node.box[b] = {Int16At(level_.nodes, at + 8 + 8 * b), Int16At(level_.nodes, at + 10 + 8 * b),
                               Int16At(level_.nodes, at + 12 + 8 * b), Int16At(level_.nodes, at + 14 + 8 * b)};
            node.child[0] = Uint16At(level_.nodes, at + 24);
            node.child[1] = Uint16At(level_.nodes, at + 26);
            nodes_.push_back(node);
        }
        sideDefCount_ = static_cast<int32_t>(level_.sideDefs.size() / 30);
        sectorCount_ = static_cast<int32_t>(level_.sectors.size() / 26);

        for (size_t n = 0; n < lines_.size(); n++)
            if (!VertexValid(lines_[n].start) || !VertexValid(lines_[n].end))
                Fault("LineDef " + std::to_string(n) + " refers to a missing vertex");
        return faults_.empty();
    }

    bool VertexValid(int32_t v) const { return v >= 0 && v < static_cast<int32_t>(vertexes_.size()); }

    // The side's own start and end: side 1 runs from the LineDef's end to its start.
    Point SideStart(const SegRecord &seg) const
    {
        const Line &line = lines_[static_cast<size_t>(seg.lineDef)];
        return vertexes_[static_cast<size_t>(seg.side == 0 ? line.start : line.end)];
    }
    Point SideEnd(const SegRecord &seg) const
    {
        const Line &line = lines_[static_cast<size_t>(seg.lineDef)];
        return vertexes_[static_cast<size_t>(seg.side == 0 ? line.end : line.start)];
    }

    // The cuts made along each side of each LineDef (its segs less one) and the ends of its
    // segs.
    void CountCuts()
    {
        for (const SegRecord &seg : segs_)
        {
            cuts_[{seg.lineDef, seg.side}]++;
            if (VertexValid(seg.start) && VertexValid(seg.end))
                for (int32_t v : {seg.start, seg.end})
                    chainEnds_[{seg.lineDef, seg.side}].push_back(vertexes_[static_cast<size_t>(v)]);
        }
        for (auto &[side, count] : cuts_)
        {
            count--;
            mostCuts_ = std::max(mostCuts_, count);
        }
    }

    // How far the ends of a seg may lie from the exact geometry of its side.
    double Tolerance(const SegRecord &seg) const
    {
        auto found = cuts_.find({seg.lineDef, seg.side});
        return CutRounding * std::max(1, found == cuts_.end() ? 0 : found->second);
    }

    void CheckSegs()
    {
        CountCuts();
        for (size_t s = 0; s < segs_.size(); s++)
        {
            const SegRecord &seg = segs_[s];
            std::string which = "seg " + std::to_string(s);
            if (!VertexValid(seg.start) || !VertexValid(seg.end))
            {
                Fault(which + " refers to a missing vertex");
                continue;
            }
            if (seg.lineDef < 0 || seg.lineDef >= static_cast<int32_t>(lines_.size()) || (seg.side != 0 && seg.side != 1))
            {
                Fault(which + " refers to a missing LineDef or side");
                continue;
            }
            const Line &line = lines_[static_cast<size_t>(seg.lineDef)];
            if ((seg.side == 0 ? line.side1 : line.side2) < 0)
                Fault(which + " runs along a side without a SideDef");
            // Both ends lie on the side's line (split points are rounded to whole units).
            Point a = SideStart(seg), b = SideEnd(seg);
            double length = std::hypot(b.x - a.x, b.y - a.y);
            for (int32_t v : {seg.start, seg.end})
            {
                Point p = vertexes_[static_cast<size_t>(v)];
                double off = length == 0 ? std::hypot(p.x - a.x, p.y - a.y)
                                         : std::fabs(static_cast<double>(b.x - a.x) * (p.y - a.y) -
                                                     static_cast<double>(b.y - a.y) * (p.x - a.x)) / length;
                if (off > Tolerance(seg))
                    Fault(which + " leaves the line of LineDef " + std::to_string(seg.lineDef));
            }
        }
    }

    void CheckSubSectors()
    {
        int32_t next = 0;
        for (size_t i = 0; i < subSectors_.size(); i++)
        {
            const SubSectorRecord &sub = subSectors_[i];
            if (sub.count < 1 || sub.first != next)
                Fault("sub-sector " + std::to_string(i) + " does not hold the next segs");
            next = sub.first + std::max(sub.count, 0);
        }
        if (next != static_cast<int32_t>(segs_.size()))
            Fault("the sub-sectors hold " + std::to_string(next) + " segs of " + std::to_string(segs_.size()));
        if (!segs_.empty() && nodes_.empty())
            Fault("there are segs but no node");
    }

    // Children valid, every node but the root used once, the root last; then each seg is
    // checked against every partition above it, and each node's boxes against its segs.
    void CheckTree()
    {
        if (nodes_.empty())
            return;
        std::vector<int> nodeUses(nodes_.size(), 0), subSectorUses(subSectors_.size(), 0);
        for (size_t n = 0; n < nodes_.size(); n++)
            for (uint16_t child : nodes_[n].child)
            {
                if (child & SubSectorBit)
                {
                    size_t sub = child & ~SubSectorBit;
                    if (sub >= subSectors_.size())
                        Fault("node " + std::to_string(n) + " has a missing sub-sector child");
                    else
                        subSectorUses[sub]++;
                }
                else if (child >= n)
                    Fault("node " + std::to_string(n) + " has a child that is not written before it");
                else
                    nodeUses[child]++;
            }
        if (!faults_.empty())
            return;
        for (size_t n = 0; n + 1 < nodes_.size(); n++)
            if (nodeUses[n] != 1)
                Fault("node " + std::to_string(n) + " is used " + std::to_string(nodeUses[n]) + " times");
        if (nodeUses.back() != 0)
            Fault("the last node is not the root");
        // A lone node may name its single sub-sector on both sides.
        for (size_t s = 0; s < subSectors_.size(); s++)
            if (subSectorUses[s] != 1 && !(nodes_.size() == 1 && subSectorUses[s] == 2))
                Fault("sub-sector " + std::to_string(s) + " is used " + std::to_string(subSectorUses[s]) + " times");
        if (!faults_.empty())
            return;

        struct Step
        {
            size_t node;
            int side;  // 1 right, -1 left
        };
        std::vector<Step> path;
        std::function<Box(uint16_t)> walk = [&](uint16_t child) -> Box {
            Box box{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN};
            auto widen = [&box](Point p) {
                box.top = std::max(box.top, p.y);
                box.bottom = std::min(box.bottom, p.y);
                box.left = std::min(box.left, p.x);
                box.right = std::max(box.right, p.x);
            };
            if (child & SubSectorBit)
            {
                const SubSectorRecord &sub = subSectors_[child & ~SubSectorBit];
                for (int32_t s = sub.first; s < sub.first + sub.count; s++)
                {
                    CheckSegSides(static_cast<size_t>(s), path);
                    widen(vertexes_[static_cast<size_t>(segs_[static_cast<size_t>(s)].start)]);
                    widen(vertexes_[static_cast<size_t>(segs_[static_cast<size_t>(s)].end)]);
                }
                return box;
            }
            const NodeRecord &node = nodes_[child];
            // A node over one convex sub-sector names it on both sides; its segs all lie
            // on the right of the partition, which is one of them.
            int sides = node.child[0] == node.child[1] ? 1 : 2;
            for (int b = 0; b < 2; b++)
            {
                if (b == sides)
                {
                    if (node.box[1].top != node.box[0].top || node.box[1].bottom != node.box[0].bottom ||
                        node.box[1].left != node.box[0].left || node.box[1].right != node.box[0].right)
                        Fault("node " + std::to_string(child) + " names one sub-sector with two boxes");
                    break;
                }
                path.push_back({child, b == 0 ? 1 : -1});
                Box inner = walk(node.child[b]);
                path.pop_back();
                const Box &stored = node.box[b];
                if (inner.top > stored.top || inner.bottom < stored.bottom || inner.left < stored.left ||
                    inner.right > stored.right)
                    Fault("the " + std::string(b == 0 ? "right" : "left") + " box of node " + std::to_string(child) +
                          " does not hold its segs");
                widen({inner.left, inner.bottom});
                widen({inner.right, inner.top});
            }
            return box;
        };
        walk(static_cast<uint16_t>(nodes_.size() - 1));
    }

    // A seg belongs on the side of each partition above it: one of its ends on that side,
    // or, lying on the partition's line, running the way that side's rule says. Points
    // moved by cuts (and a long partition's direction, which the node keeps halved) may
    // put a seg's start, or both its ends, on the other side within the rounding; either
    // side fits it then. And a crossing within 7 units (in x and in y) of an end of the
    // partition seg or of the seg is not split: the seg stays whole on the side of its
    // start, and the pieces that later cuts make of it stay there too.
    template <typename Path>
    void CheckSegSides(size_t s, const Path &path)
    {
        const SegRecord &seg = segs_[s];
        Point a = vertexes_[static_cast<size_t>(seg.start)], b = vertexes_[static_cast<size_t>(seg.end)];
        for (const auto &step : path)
        {
            const NodeRecord &node = nodes_[step.node];
            int sa = SideOf(node, a), sb = SideOf(node, b);
            bool fits;
            if (sa == 0 && sb == 0)
            {
                bool sameWay = (node.dx > 0) == (b.x - a.x > 0) && (node.dy > 0) == (b.y - a.y > 0);
                fits = (sameWay ? 1 : -1) == step.side;
            }
            else
            {
                // Both the seg's ends and the partition's may have been moved by cuts.
                double tolerance = Tolerance(seg) + CutRounding * std::max(1, mostCuts_);
                fits = sa == step.side || sb == step.side ||
                       (SideOf(node, a, tolerance) == 0 && SideOf(node, b, tolerance) == 0) ||
                       (sa != 0 && SideOf(node, a, tolerance) == 0) || CrossingWasRefused(seg, node, tolerance);
            }
            if (!fits)
                Fault("seg " + std::to_string(s) + " lies on the wrong side of node " + std::to_string(step.node));
        }
    }

    // Whether the seg's LineDef crosses the partition near an end of the partition seg or
    // near a point where the seg's side was cut (every cut leaves its point as the end of a
    // seg). The LineDef's line is taken, not the seg's: a short piece between rounded split
    // points points a little away from it.
    bool CrossingWasRefused(const SegRecord &seg, const NodeRecord &node, double tolerance) const
    {
        const Line &line = lines_[static_cast<size_t>(seg.lineDef)];
        Point a = vertexes_[static_cast<size_t>(line.start)], b = vertexes_[static_cast<size_t>(line.end)];
        double segDx = b.x - a.x, segDy = b.y - a.y;
        double g = segDx * node.dy - node.dx * segDy;
        if (g == 0)
            return false;
        double t = ((node.x - a.x) * static_cast<double>(node.dy) - (node.y - a.y) * static_cast<double>(node.dx)) / g;
        double x = a.x + t * segDx, y = a.y + t * segDy;
        auto near = [&](Point p) { return std::fabs(x - p.x) <= 7 + tolerance && std::fabs(y - p.y) <= 7 + tolerance; };
        auto chain = chainEnds_.find({seg.lineDef, seg.side});
        if (chain != chainEnds_.end() && std::any_of(chain->second.begin(), chain->second.end(), near))
            return true;
        // The partition seg's end is not always the node's start plus its direction (a long
        // one keeps it halved), and the seg may have been cut since: its ends are among the
        // ends of the segs that lie on the partition's line.
        if (near({node.x, node.y}))
            return true;
        for (const SegRecord &other : segs_)
        {
            Point p = vertexes_[static_cast<size_t>(other.start)], q = vertexes_[static_cast<size_t>(other.end)];
            if (SideOf(node, p, tolerance) == 0 && SideOf(node, q, tolerance) == 0 && (near(p) || near(q)))
                return true;
        }
        return false;
    }

    // Every side with a SideDef is covered by a chain of its segs from offset 0 to its end.
    void CheckCoverage()
    {
        std::map<std::pair<int32_t, int32_t>, std::vector<const SegRecord *>> bySide;
        for (const SegRecord &seg : segs_)
            if (VertexValid(seg.start) && VertexValid(seg.end) && seg.lineDef >= 0 &&
                seg.lineDef < static_cast<int32_t>(lines_.size()))
                bySide[{seg.lineDef, seg.side}].push_back(&seg);
        for (size_t n = 0; n < lines_.size(); n++)
            for (int32_t side : {0, 1})
            {
                if ((side == 0 ? lines_[n].side1 : lines_[n].side2) < 0)
                    continue;
                std::string which = "side " + std::to_string(side) + " of LineDef " + std::to_string(n);
                auto found = bySide.find({static_cast<int32_t>(n), side});
                if (found == bySide.end())
                {
                    Fault(which + " has no seg");
                    continue;
                }
                std::vector<const SegRecord *> chain = found->second;
                Point sideStart = SideStart(*chain.front()), sideEnd = SideEnd(*chain.front());
                auto at = [&](int32_t v) { return vertexes_[static_cast<size_t>(v)]; };
                auto same = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
                auto distance = [](Point p, Point q) { return std::hypot(q.x - p.x, q.y - p.y); };
                // In order along the side; offsets are 16-bit, so a side longer than 32767
                // units has them wrap around.
                std::stable_sort(chain.begin(), chain.end(), [&](const SegRecord *p, const SegRecord *q) {
                    return distance(sideStart, at(p->start)) < distance(sideStart, at(q->start));
                });
                double tolerance = Tolerance(*chain.front());
                auto offsetNear = [tolerance](int32_t offset, double expected) {
                    double difference = std::fmod(std::fabs(static_cast<uint16_t>(offset) - std::fmod(expected, 65536.0)), 65536.0);
                    return std::min(difference, 65536.0 - difference) <= tolerance;
                };
                if (chain.front()->offset != 0 || !same(at(chain.front()->start), sideStart))
                    Fault(which + " is not covered from its start");
                for (size_t k = 1; k < chain.size(); k++)
                {
                    const SegRecord &before = *chain[k - 1], &seg = *chain[k];
                    if (!same(at(seg.start), at(before.end)) || !offsetNear(seg.offset, distance(sideStart, at(seg.start))))
                        Fault(which + " has a gap or an overlap at offset " + std::to_string(seg.offset));
                }
                if (!same(at(chain.back()->end), sideEnd))
                    Fault(which + " is not covered to its end");
            }
    }

    void CheckReject()
    {
        size_t expected = (static_cast<size_t>(sectorCount_) * static_cast<size_t>(sectorCount_) + 7) / 8;
        if (level_.reject.size() != expected)
            Fault("REJECT holds " + std::to_string(level_.reject.size()) + " bytes, not " + std::to_string(expected));
    }

    void CheckBlockmap()
    {
        const std::vector<uint8_t> &bytes = level_.blockmap;
        if (bytes.size() < 8 || bytes.size() % 2 != 0)
        {
            Fault("BLOCKMAP has no whole header");
            return;
        }
        size_t words = bytes.size() / 2;
        int32_t originX = Int16At(bytes, 0), originY = Int16At(bytes, 2), columns = Int16At(bytes, 4), rows = Int16At(bytes, 6);
        if (columns <= 0 || rows <= 0 || 4 + static_cast<size_t>(columns * rows) > words)
        {
            Fault("BLOCKMAP's offset table does not fit");
            return;
        }
        std::vector<std::vector<int32_t>> lists(static_cast<size_t>(columns * rows));
        for (size_t b = 0; b < lists.size(); b++)
        {
            size_t offset = Uint16At(bytes, 8 + 2 * b);
            if (offset < 4 + lists.size() || offset >= words || Int16At(bytes, 2 * offset) != 0)
            {
                Fault("block " + std::to_string(b) + " does not point at a list starting with 0");
                continue;
            }
            size_t w = offset + 1;
            for (; w < words && Uint16At(bytes, 2 * w) != 0xFFFF; w++)
            {
                int32_t line = Uint16At(bytes, 2 * w);
                if (line >= static_cast<int32_t>(lines_.size()))
                    Fault("block " + std::to_string(b) + " lists a missing LineDef");
                lists[b].push_back(line);
            }
            if (w == words)
                Fault("the list of block " + std::to_string(b) + " has no -1");
            if (!std::is_sorted(lists[b].begin(), lists[b].end()))
                Fault("the list of block " + std::to_string(b) + " is not in ascending order");
        }
        CheckGrid(originX, originY, columns, rows);
        // Every list holds exactly the LineDefs that touch its block, found by testing every
        // LineDef against every block.
        int mismatches = 0;
        for (int32_t r = 0; r < rows; r++)
            for (int32_t c = 0; c < columns; c++)
            {
                size_t b = static_cast<size_t>(r * columns + c);
                std::vector<int32_t> touching;
                for (size_t n = 0; n < lines_.size(); n++)
                    if (LineTouchesBlock(lines_[n], originX + 128 * c, originY + 128 * r))
                        touching.push_back(static_cast<int32_t>(n));
                if (lists[b] != touching && mismatches++ < 5)
                    Fault("the list of block " + std::to_string(b) + " is not the LineDefs that touch it");
            }
    }

    // The origin lies 64 units below and left of the level's corner rounded toward zero to
    // 8 units (kept within 16 bits), and the blocks reach past every vertex.
    void CheckGrid(int32_t originX, int32_t originY, int32_t columns, int32_t rows)
    {
        if (vertexes_.empty())
            return;
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (Point p : vertexes_)
        {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        if (originX != std::max(minX / 8 * 8 - 64, -32768) || originY != std::max(minY / 8 * 8 - 64, -32768))
            Fault("the BLOCKMAP's origin does not follow the level's corner");
        if (originX + 128 * columns <= maxX || originY + 128 * rows <= maxY)
            Fault("the BLOCKMAP does not reach the level's far edges");
    }

    // Whether a LineDef touches the block of 128 by 128 units at (x0, y0): an end inside
    // it, or the line crossing one of its edges at a point inside the edge, the crossing
    // taken toward zero to whole units.
    bool LineTouchesBlock(const Line &line, int32_t x0, int32_t y0) const
    {
        Point a = vertexes_[static_cast<size_t>(line.start)], b = vertexes_[static_cast<size_t>(line.end)];
        int32_t x1 = x0 + 127, y1 = y0 + 127;
        auto inside = [&](Point p) { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; };
        if (inside(a) || inside(b))
            return true;
        for (int32_t y : {y0, y1})
            if ((y < a.y) != (y < b.y))
            {
                int64_t x = a.x + static_cast<int64_t>(b.x - a.x) * (y - a.y) / (b.y - a.y);
                if (x0 <= x && x <= x1)
                    return true;
            }
        for (int32_t x : {x0, x1})
            if ((x < a.x) != (x < b.x))
            {
                int64_t y = a.y + static_cast<int64_t>(b.y - a.y) * (x - a.x) / (b.x - a.x);
                if (y0 <= y && y <= y1)
                    return true;
            }
        return false;
    }
};

}  // namespace

SavedLevel SavedLevelFromEntries(const std::vector<std::vector<uint8_t>> &e)
{
    return {e.at(0), e.at(1), e.at(2), e.at(3), e.at(4), e.at(5), e.at(6), e.at(7), e.at(8), e.at(9)};
}

std::vector<std::string> ValidateSavedLevel(const SavedLevel &level)
{
    return Validator(level).Run();
}

std::vector<std::string> ValidateBuilderOutput(const SavedLevel &level)
{
    return Validator(level).RunOnBuilderOutput();
}

std::vector<std::string> ValidateBlockmap(const SavedLevel &level)
{
    return Validator(level).RunOnBlockmap();
}

std::vector<std::string> ValidateWrittenLevel(const WrittenWad &wad)
{
    std::vector<std::vector<uint8_t>> lumps;
    for (size_t k = 1; k < wad.entries.size(); k++)
        lumps.push_back(wad.entries[k].data);
    lumps.resize(10);
    return ValidateSavedLevel(SavedLevelFromEntries(lumps));
}
