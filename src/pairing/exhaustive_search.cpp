#include "pairing/exhaustive_search.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/filtered_graph.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

namespace palvio::pairing {

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
const Vertex kUnmatched = boost::graph_traits<Graph>::null_vertex();

struct IsFree {
  const std::vector<char>* free = nullptr;
  bool operator()(Vertex v) const { return (*free)[v] != 0; }
};
using FreeGraph = boost::filtered_graph<Graph, boost::keep_all, IsFree>;
using IndexMap = boost::property_map<FreeGraph, boost::vertex_index_t>::const_type;
using MateMap = boost::iterator_property_map<std::vector<Vertex>::iterator, IndexMap>;
using StateMap = boost::iterator_property_map<std::vector<int>::iterator, IndexMap>;
using PathFinder = boost::edmonds_augmenting_path_finder<FreeGraph, MateMap, IndexMap>;

// The allowed pairs among the entrants still free, and a perfect matching of those entrants
// that is kept perfect as pairs are taken out.
struct Search {
  const SwissField& field;
  std::vector<char> free;
  Graph graph;
  FreeGraph freeGraph;
  std::vector<Vertex> mate;

  Search(const SwissField& f, const UsedFlags& used)
      : field(f),
        free(used.size()),
        graph(used.size()),
        freeGraph(graph, boost::keep_all(), IsFree{&free}),
        mate(used.size(), kUnmatched) {
    const int n = field.entrantCount;
    for (int x = 0; x < n; ++x)
      free[static_cast<std::size_t>(x)] = !used[static_cast<std::size_t>(x)];
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (isFree(i) && isFree(j) && mayMeet(field, i, j))
          boost::add_edge(static_cast<Vertex>(i), static_cast<Vertex>(j), graph);
  }

  Search(const Search&) = delete;  // freeGraph points into this object
  Search& operator=(const Search&) = delete;

  bool isFree(int x) const { return free[static_cast<std::size_t>(x)] != 0; }
  bool allowed(int i, int j) const { return isFree(j) && mayMeet(field, i, j); }
  MateMap mateMap() { return MateMap(mate.begin(), boost::get(boost::vertex_index, freeGraph)); }
  Vertex& mateOf(int x) { return mate[static_cast<std::size_t>(x)]; }

  // Taken entrants have no edges yet, so the whole graph serves here; the filtered view would
  // count degrees edge by edge in the greedy start of the matching.
  bool matchEveryone() {
    boost::edmonds_maximum_cardinality_matching(
        graph,
        boost::make_iterator_property_map(mate.begin(), boost::get(boost::vertex_index, graph)));
    for (int x = 0; x < field.entrantCount; ++x)
      if (isFree(x) && mateOf(x) == kUnmatched) return false;
    return true;
  }

  // The highest j > above still free that i may meet; -1 when there is none.
  int highestAllowedPartner(int i, int above) const {
    for (int j = field.entrantCount - 1; j > above; --j)
      if (allowed(i, j)) return j;
    return -1;
  }

  void match(int a, int b) {
    mateOf(a) = static_cast<Vertex>(b);
    mateOf(b) = static_cast<Vertex>(a);
  }

  void takeOut(int x) {
    free[static_cast<std::size_t>(x)] = 0;
    const Vertex partner = mateOf(x);
    if (partner != kUnmatched) mate[partner] = kUnmatched;
    mateOf(x) = kUnmatched;
  }

  // With i taken out, its old partner is the one entrant left unmatched. The entrants that
  // some maximum matching leaves unmatched are exactly those an even alternating path reaches
  // from it, which the path search labels even: j can be paired with i and the rest still
  // paired exactly when j is one of them.
  std::vector<int> partnersLeavingAPairing() {
    std::vector<int> states(free.size(), boost::graph::detail::V_UNREACHED);
    PathFinder finder(freeGraph, mateMap(), boost::get(boost::vertex_index, freeGraph));
    finder.augment_matching();  // finds nothing: the matching is maximum without i
    finder.get_vertex_state_map(
        StateMap(states.begin(), boost::get(boost::vertex_index, freeGraph)));
    return states;
  }

  // After i and j are out, their old partners are the only unmatched entrants; one augmenting
  // path between them makes the matching perfect again.
  void rematchPartners() {
    PathFinder finder(freeGraph, mateMap(), boost::get(boost::vertex_index, freeGraph));
    finder.augment_matching();
    finder.get_current_matching(mateMap());
  }

  // Takes the first pair the unpruned search would keep at this slot: the highest (i, j)
  // whose removal leaves the free entrants pairable.
  Pair takeNextPair() {
    for (int i = field.entrantCount - 1; i >= 0; --i) {
      if (!isFree(i)) continue;
      const int best = highestAllowedPartner(i, i);
      if (best == -1) continue;
      const int partner = static_cast<int>(mateOf(i));
      const int bestPartner = static_cast<int>(mateOf(best));
      // Most of the time i's best partner can be taken with no search at all: it is i's own
      // partner in the matching, or the two left behind may meet each other.
      if (best == partner || allowed(partner, bestPartner)) {
        takeOut(i);
        takeOut(best);
        if (best != partner) match(partner, bestPartner);
        return {i, best};
      }
      takeOut(i);
      const auto states = partnersLeavingAPairing();
      for (int j = best; j > i; --j) {
        if (!allowed(i, j) || states[static_cast<std::size_t>(j)] != boost::graph::detail::V_EVEN)
          continue;
        takeOut(j);
        if (j != partner) rematchPartners();
        return {i, j};
      }
      free[static_cast<std::size_t>(i)] = 1;
      match(i, partner);
    }
    return {-1, -1};  // not reached while the free entrants have a perfect matching
  }
};

}  // namespace

bool searchPairings(const SwissField& field, PairingSlots& slots) {
  UsedFlags used(static_cast<std::size_t>(field.entrantCount), 0);
  const int last = placeWithdrawnBlock(field, used, slots);
  Search search(field, used);
  if (!search.matchEveryone()) return false;
  for (int d = 0; d <= last; ++d) {
    const Pair pair = search.takeNextPair();
    if (pair.black < 0) return false;
    slots[static_cast<std::size_t>(d)] = pair;
  }
  return true;
}

}  // namespace palvio::pairing
