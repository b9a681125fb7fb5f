#include "servermanager/ui/client_list_model.h"

#include "servermanager/net/client_columns.h"
#include "servermanager/net/server_manager.h"

TClientListModel::TClientListModel(TServerManager& Manager, QObject* Parent)
    : QAbstractTableModel(Parent), FManager(Manager) {
  connect(&Manager, &TServerManager::ClientsChanged, this, &TClientListModel::Refresh);
  connect(&Manager, &TServerManager::ListCleared, this, [this] {
    FChecked.clear();
    Refresh();
  });
  connect(&Manager, &TServerManager::ClientDropped, this,
          [this](const QString&, const QString& Endpoint) { ForgetClient(Endpoint); });
}

int TClientListModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TClientListModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : ClientColumns::kCount;
}

TEndpoint TClientListModel::EndpointAt(int Row) const {
  return Row >= 0 && Row < static_cast<int>(FRows.size()) ? FRows[static_cast<size_t>(Row)]
                                                          : TEndpoint{};
}

QVariant TClientListModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= FManager.ClientList().Count()) return {};
  const TClientInfo& client = FManager.ClientList().GetClientInfo(Index.row());
  const TEndpoint endpoint = TServerManager::EndpointOf(client);
  switch (Role) {
    case Qt::DisplayRole:
      return ClientColumns::Text(client, FManager.LastAnswer(endpoint), Index.column());
    case kSortRole:
      return ClientColumns::Value(client, FManager.LastAnswer(endpoint), Index.column());
    case Qt::CheckStateRole:
      if (Index.column() != ClientColumns::colName) return {};
      return IsChecked(endpoint) ? Qt::Checked : Qt::Unchecked;
    default:
      return {};
  }
}

bool TClientListModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid() || Role != Qt::CheckStateRole || Index.column() != 0) return false;
  SetChecked(EndpointAt(Index.row()), Value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}

QVariant TClientListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
  return ClientColumns::Caption(Section);
}

Qt::ItemFlags TClientListModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (Index.column() == 0) result |= Qt::ItemIsUserCheckable;
  return result;
}

void TClientListModel::SetChecked(const TEndpoint& Client, bool Checked) {
  if (Checked ? !FChecked.insert(Client).second : FChecked.erase(Client) == 0) return;
  const auto row = FRowOf.find(Client);
  if (row == FRowOf.end()) return;
  const QModelIndex cell = index(row->second, 0);
  Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
}

void TClientListModel::ToggleAll() {
  if (FRows.empty()) return;
  const bool allChecked = FChecked.size() == FRows.size();
  if (allChecked)
    FChecked.clear();
  else
    FChecked = std::set<TEndpoint>(FRows.begin(), FRows.end());
  Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

std::vector<TEndpoint> TClientListModel::CheckedClients() const {
  std::vector<TEndpoint> checked;
  for (const TEndpoint& endpoint : FRows)
    if (IsChecked(endpoint)) checked.push_back(endpoint);
  return checked;
}

void TClientListModel::Refresh() {
  if (FManager.Membership() == FMembership) {
    // The same clients in the same places: only the rows of those updated
    // changed (one signal each, so that a view repaints what it shows of
    // them and not the union of all rows).
    for (const TEndpoint& updated : FManager.UpdatedClients()) {
      const auto row = FRowOf.find(updated);
      if (row != FRowOf.end())
        Q_EMIT dataChanged(index(row->second, 0), index(row->second, columnCount() - 1));
    }
    return;
  }
  // A client that left takes its mark with it.
  for (auto i = FChecked.begin(); i != FChecked.end();)
    i = FManager.IsListed(*i) ? std::next(i) : FChecked.erase(i);
  const TClientList& list = FManager.ClientList();
  beginResetModel();
  FRows.clear();
  FRowOf.clear();
  FRows.reserve(static_cast<size_t>(list.Count()));
  for (int32_t i = 0; i < list.Count(); ++i) {
    FRows.push_back(TServerManager::EndpointOf(list.GetClientInfo(i)));
    FRowOf[FRows.back()] = i;
  }
  FMembership = FManager.Membership();
  endResetModel();
}

void TClientListModel::ForgetClient(const QString& Endpoint) {
  for (auto i = FChecked.begin(); i != FChecked.end(); ++i)
    if (ClientColumns::EndpointText(*i) == Endpoint) {
      FChecked.erase(i);
      return;
    }
}
