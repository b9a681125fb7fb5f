#include "catalogue/ui/sort_key_job.h"

#include <QLocale>
#include <QThreadPool>
#include <atomic>
#include <latch>

namespace {

// The jobs' own thread, so that no other work of the program's queues ahead
// of a job a click may wait for; jobs run one after the other. Destroyed at
// the end of the program after a job still running is done.
struct TJobThread : QThreadPool {
  TJobThread() { setMaxThreadCount(1); }
};

QThreadPool& JobThread() {
  static TJobThread thread;
  return thread;
}

}  // namespace

struct TSortKeyJob::TState {
  std::vector<QString> Texts;
  std::vector<QCollatorSortKey> Keys;
  std::latch Done{1};
  std::atomic<bool> Dropped{false};  // nobody waits for the keys any more
};

TSortKeyJob::TSortKeyJob(std::vector<QString> Texts, const QCollator& Collator)
    : FState(std::make_shared<TState>()) {
  FState->Texts = std::move(Texts);
  // A collator of its own for the pool's thread (QCollator is reentrant,
  // not thread-safe), with the same locale and options, so that its keys
  // compare with the caller's own keys as the caller's collator orders.
  const QLocale locale = Collator.locale();
  const Qt::CaseSensitivity caseSensitivity = Collator.caseSensitivity();
  const bool numeric = Collator.numericMode();
  const bool ignorePunctuation = Collator.ignorePunctuation();
  JobThread().start(
      [state = FState, locale, caseSensitivity, numeric, ignorePunctuation] {
        QCollator collator(locale);
        collator.setCaseSensitivity(caseSensitivity);
        collator.setNumericMode(numeric);
        collator.setIgnorePunctuation(ignorePunctuation);
        state->Keys.reserve(state->Texts.size());
        for (const QString& text : state->Texts) {
          if (state->Dropped.load(std::memory_order_relaxed)) break;
          state->Keys.push_back(collator.sortKey(text));
        }
        state->Texts = {};
        state->Done.count_down();
      });
}

TSortKeyJob::~TSortKeyJob() {
  FState->Dropped = true;
}

void TSortKeyJob::Wait() const {
  FState->Done.wait();
}

const std::vector<QCollatorSortKey>& TSortKeyJob::Keys() const {
  FState->Done.wait();
  return FState->Keys;
}
