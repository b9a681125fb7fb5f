#include "catalogue/ui/noise_map_job.h"

#include <algorithm>
#include <cmath>
#include <exception>

TNoiseMapJob::TNoiseMapJob(QObject* Parent) : QObject(Parent) {}

TNoiseMapJob::~TNoiseMapJob() {
  Join();
}

void TNoiseMapJob::Join() {
  FCancel = true;
  if (FWorker.joinable()) FWorker.join();
  FCancel = false;
}

void TNoiseMapJob::Cancel() {
  ++FGeneration;  // what the running one has posted already is dropped
  FRunning = false;
  Join();
}

void TNoiseMapJob::Start(const TImmissionLayout& Layout, std::vector<TTurbineSoundPower> Sources,
                         int Speed, const TGridFrame& Frame) {
  Cancel();
  ++FStarts;
  const int Generation = FGeneration;
  FRunning = true;
  std::vector<double> Limits;
  for (const TLayoutReceiver& Receiver : Layout.Receivers())
    if (const std::optional<double> Limit = ReceiverLimit(Receiver, Speed)) Limits.push_back(*Limit);
  // The deliveries run on this object's thread and are dropped when a later
  // start (or Cancel) has come since; Qt drops them when the job is gone
  // (it is their context; it outlives the thread, which it joins).
  auto Post = [Job = this, Generation](auto Deliver) {
    QMetaObject::invokeMethod(
        Job,
        [Job, Generation, Deliver] {
          if (Job->FGeneration == Generation) Deliver(*Job);
        },
        Qt::QueuedConnection);
  };
  FWorker = std::thread([this, Layout, Sources = std::move(Sources), Speed, Frame,
                         Levels = DefaultContourLevels(Limits), Post] {
    TNoiseGridRequest Request;
    Request.Frame = Frame;
    Request.Speeds = {Speed};
    Request.Cancel = &FCancel;
    int Posted = -1;  // percent last posted
    Request.Progress = [&](int RowsDone, int Rows) {
      const int Percent = 100 * RowsDone / std::max(Rows, 1);
      if (Percent == Posted) return;
      Posted = Percent;
      Post([RowsDone, Rows](TNoiseMapJob& Job) { Q_EMIT Job.Progress(RowsDone, Rows); });
    };
    try {
      auto Map = std::make_shared<TNoiseMap>();
      Map->Speed = Speed;
      Map->Grid = EvaluateNoiseGrid(Layout, Sources, Request);
      Map->Lines = TraceContours(Map->Grid.Frame(), Map->Grid.Plane(0), Levels);
      Post([Map = std::shared_ptr<const TNoiseMap>(std::move(Map))](TNoiseMapJob& Job) {
        Job.FRunning = false;
        Q_EMIT Job.Finished(Map);
      });
    } catch (const ENoiseGridCancelled&) {
    } catch (const std::exception& E) {
      Post([Message = QString::fromStdString(E.what())](TNoiseMapJob& Job) {
        Job.FRunning = false;
        Q_EMIT Job.Failed(Message);
      });
    }
  });
}
