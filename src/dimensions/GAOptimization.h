#pragma once
// The base of the genetic-algorithm optimisers: the number of parameters each candidate
// carries and the optimiser's two settings. The search itself lives with each subclass.
class CGAOptimization {
 public:
  explicit CGAOptimization(int parameterCount, int populationSize = 70, int generations = 10000)
      : ParameterCount(parameterCount), PopulationSize(populationSize), Generations(generations) {}
  virtual ~CGAOptimization() = default;

  int ParameterCount;
  int PopulationSize;
  int Generations;  // the second setting
};
