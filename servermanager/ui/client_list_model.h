#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "servermanager/core/endpoint.h"

class TServerManager;

// The client list of a session as a table: one row per listed client in the
// list's order (largest capacity first), the columns of ClientColumns, and a
// check mark in the first column. A mark belongs to the client (its
// endpoint), not to the row: it follows the client when others come or go
// above it, until the user clears it or the client drops.
class TClientListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The role a column sorts by (numbers as numbers).
  static constexpr int kSortRole = Qt::UserRole + 1;

  explicit TClientListModel(TServerManager& Manager, QObject* Parent = nullptr);

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;

  // Takes over the manager's list as it is now.
  void Refresh();
  bool IsChecked(const TEndpoint& Client) const { return FChecked.count(Client) != 0; }
  void SetChecked(const TEndpoint& Client, bool Checked);
  // Checks all, or clears all when all are checked.
  void ToggleAll();
  // The checked clients, in list order.
  std::vector<TEndpoint> CheckedClients() const;
  TEndpoint EndpointAt(int Row) const;
  // The client at "address:port" dropped: its mark goes.
  void ForgetClient(const QString& Endpoint);

 private:
  TServerManager& FManager;
  std::vector<TEndpoint> FRows;  // the endpoints shown, row by row
  std::unordered_map<TEndpoint, int, TEndpointHash> FRowOf;
  uint64_t FMembership = 0;  // of the manager when FRows was taken
  std::set<TEndpoint> FChecked;
};
