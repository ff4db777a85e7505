#pragma once

#include "core/database/tb_book/qv_node.h"

#include <QCoroTask>

// Carries out a drop of one catalog row on another: volumes reorder, chapters move between
// volumes and reorder. The store's events then rebuild the tree.
namespace CatalogDrop {
QCoro::Task<> drop(QvNode dragged, QvNode target);
}
