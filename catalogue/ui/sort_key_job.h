#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <memory>
#include <vector>

// The collation keys of a list of texts, made on a thread of their own
// while the caller goes on. The entry list starts one for the
// names of its rows when it is filled, so that the first sort by name, a
// moment later, only sorts (a key costs 0.2 to 0.4 µs with an English or a
// Chinese collator: 10 to 20 ms for 50,000 names).
//
// The job shares its texts and keys with the thread's task: a job dropped
// before it is done never waits, the task finishes on its own.
class TSortKeyJob {
 public:
  // Starts making the key of every text of Texts with a collator of the
  // locale and options of Collator.
  TSortKeyJob(std::vector<QString> Texts, const QCollator& Collator);
  // A job that is not done yet stops early.
  ~TSortKeyJob();
  TSortKeyJob(const TSortKeyJob&) = delete;
  TSortKeyJob& operator=(const TSortKeyJob&) = delete;

  // Waits until the keys are made.
  void Wait() const;
  // Waits until the keys are made; the key of Texts[i] is then Keys()[i].
  const std::vector<QCollatorSortKey>& Keys() const;

 private:
  struct TState;
  std::shared_ptr<TState> FState;
};
