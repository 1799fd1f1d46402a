#pragma once

namespace velmora {

class Dokument;

// The benchmark project with its history (10,000 cards, 20,000 comments,
// 100,000 activities), generated once per run and shared by the benchmarks.
Dokument& projektZHistoria();

}  // namespace velmora
