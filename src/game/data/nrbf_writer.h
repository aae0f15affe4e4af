#pragma once
// Writes the records of a binary object-serialisation stream ([MS-NRBF]). The caller decides
// which objects come in which order; the writer only lays out the bytes of each record.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/nrbf_format.h"

namespace nrbf {

struct MemberInfo {
  std::string_view name;
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray members
  std::string_view className;                      // Class members
  int32_t libraryId = 0;                           // Class members
};

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

  void Header(int32_t rootId, int32_t headerId);
  void Library(int32_t libraryId, std::string_view name);
  // The first object of a class: its name, member names and types, then (by the caller) its values.
  void ClassWithMembersAndTypes(int32_t objectId, std::string_view className, std::span<const MemberInfo> members,
                                int32_t libraryId);
  // A further object of a class already described by the object metadataId.
  void ClassWithId(int32_t objectId, int32_t metadataId);
  void ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values);
  void ArraySinglePrimitive(int32_t objectId, std::span<const int64_t> values);
  // A single-rank array of a user class; the caller writes `length` element records after it.
  void BinaryArrayOfClass(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId);
  void MemberReference(int32_t idRef);
  void ObjectNull();
  void MessageEnd();

  // Member values of primitive type, written without a record of their own.
  void Boolean(bool v) { U8(v ? 1 : 0); }
  void Int32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
  void Int64(int64_t v) { Raw(static_cast<uint64_t>(v), 8); }
  void Single(float v);
  void Double(double v);

 private:
  void U8(uint8_t v) { out_.push_back(v); }
  void Raw(uint64_t bits, int bytes);
  void String(std::string_view s);

  std::vector<uint8_t>& out_;
};

}  // namespace nrbf
