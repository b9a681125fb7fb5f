#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/noise_contours.h"
#include "catalogue/calc/noise_grid.h"

// A noise map of one wind speed: the grid and its contour lines.
struct TNoiseMap {
  TNoiseGrid Grid;
  std::vector<TContourLine> Lines;
  int Speed = 0;  // m/s
};

// The computation of a noise map away from the user interface: one thread
// of its own that runs the grid's pool of workers and traces the contours.
// Starting again cancels the running computation first; only the map of
// the latest start is ever delivered (Finished), on the thread of this
// object. Destroying the job cancels and waits for the thread.
class TNoiseMapJob : public QObject {
  Q_OBJECT

 public:
  explicit TNoiseMapJob(QObject* Parent = nullptr);
  ~TNoiseMapJob() override;

  // Computes the map of Speed (m/s) on Frame for Layout with the turbines'
  // sound powers Sources (turbine order); both are copied.
  void Start(const TImmissionLayout& Layout, std::vector<TTurbineSoundPower> Sources, int Speed,
             const TGridFrame& Frame);
  // Stops the running computation and waits for its thread; nothing is
  // delivered for it.
  void Cancel();
  bool Running() const { return FWorker.joinable() && FRunning; }
  // A thread of a computation is there (running, or done and not yet joined).
  bool HasThread() const { return FWorker.joinable(); }
  // Starts so far (tests follow the restarts by it).
  int Starts() const { return FStarts; }

 Q_SIGNALS:
  // Rows done of Rows of the latest start.
  void Progress(int RowsDone, int Rows);
  void Finished(std::shared_ptr<const TNoiseMap> Map);
  // The latest start could not be computed (Message says why).
  void Failed(QString Message);

 private:
  void Join();

  std::thread FWorker;
  std::atomic<bool> FCancel{false};
  int FGeneration = 0;     // the latest start; deliveries of others are dropped
  int FStarts = 0;
  bool FRunning = false;   // the latest start has not delivered yet
};
