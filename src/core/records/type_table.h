#pragma once
// Tables of record types told apart by a stored type code: the screen types
// and the control kinds. A type is one class and one row; the row holds the
// type code, the stored class name and how to make a new record, all taken
// from the class (its kTypeCode and kClassName), so the factory (type code
// to record) and the archive's class registry (class name to record) read the
// same row and cannot drift apart:
//
//     constexpr TypeRow<CWIZCtrlBase> kControlKinds[] = {
//         TypeRowOf<CWIZCtrlButton>(),
//         ...
//     };
//     static_assert(RowsAreDistinct(kControlKinds));
//
// Layers above add rows of their own keyed by the same type code (a control
// kind's view, a screen type's layout) and look them up with FindTypeRow.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/archive/class_registry.h"

namespace nb {

// The rows of one table, as the lookups take them.
template <class Row>
class RowTable {
public:
    template <std::size_t N>
    constexpr RowTable(const Row (&rows)[N]) : rows_(rows), size_(N) {}

    constexpr const Row* begin() const { return rows_; }
    constexpr const Row* end() const { return rows_ + size_; }
    constexpr std::size_t size() const { return size_; }

private:
    const Row* rows_;
    std::size_t size_;
};

// One stored record type: `Base` is the root of its family (CWIZCtrlBase,
// CWIZScreenBase).
template <class Base>
struct TypeRow {
    std::int32_t typeCode;
    const char* className;
    std::unique_ptr<Base> (*create)();
};

template <class Base>
using TypeTable = RowTable<TypeRow<Base>>;

template <class Record, class Base>
std::unique_ptr<Base> MakeRecordOf() {
    return std::make_unique<Record>();
}

template <class Record>
constexpr TypeRow<typename Record::RecordRoot> TypeRowOf() {
    using Base = typename Record::RecordRoot;
    return TypeRow<Base>{Record::kTypeCode, Record::kClassName, &MakeRecordOf<Record, Base>};
}

// The first row of that type code, or null.
template <class Row>
const Row* FindTypeRow(RowTable<Row> table, std::int32_t typeCode) {
    for (const Row& row : table)
        if (row.typeCode == typeCode) return &row;
    return nullptr;
}

// Registers every row's class under its stored class name.
template <class Base>
void RegisterTypeRows(ClassRegistry& registry, TypeTable<Base> table) {
    for (const TypeRow<Base>& row : table) {
        auto create = row.create;
        registry.Register(row.className, [create]() -> std::unique_ptr<Serializable> { return create(); });
    }
}

namespace type_table_detail {

constexpr bool SameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Rows without a class name (the layers' own rows) compare by code only.
template <class Row>
constexpr bool SameClassNameIfAny(const Row& a, const Row& b, ...) {
    return false;
}
template <class Row>
constexpr auto SameClassNameIfAny(const Row& a, const Row& b, int) -> decltype(a.className, true) {
    return SameText(a.className, b.className);
}

}  // namespace type_table_detail

// For a static_assert beside each table: no two rows share a type code or a
// class name.
template <class Row, std::size_t N>
constexpr bool RowsAreDistinct(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (rows[i].typeCode == rows[j].typeCode) return false;
            if (type_table_detail::SameClassNameIfAny(rows[i], rows[j], 0)) return false;
        }
    }
    return true;
}

}  // namespace nb
