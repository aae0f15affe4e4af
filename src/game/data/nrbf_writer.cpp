/*
 * Appends stream records, byte by byte, to the vector the Writer was built on. A record method
 * puts out a one-byte record type, then ids, counts and names in a fixed order. The values of a
 * class object and the elements of a class array are not part of those calls: the caller writes
 * them straight afterwards, in the order declared. Nothing is remembered between calls, so unique
 * ids, a leading Header and a closing MessageEnd are up to the caller.
 */
#include "game/data/nrbf_writer.h"

#include <bit>

namespace nrbf {

// Shifting, not copying memory, makes the lowest byte come first on any host: Int32(1) becomes 01
// 00 00 00.
void Writer::Raw(uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void Writer::Single(float v) { Raw(std::bit_cast<uint32_t>(v), 4); }
void Writer::Double(double v) { Raw(std::bit_cast<uint64_t>(v), 8); }

// The byte length goes first, seven bits per byte from the low end, with the high bit set while
// more follow: 200 becomes C8 01. The loop tests at its end so that an empty string still gets its
// single 0 byte.
void Writer::String(std::string_view s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  do {
    uint8_t group = n & 0x7F;
    n >>= 7;
    U8(n ? (group | 0x80) : group);
  } while (n);
  out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::Header(int32_t rootId, int32_t headerId) {
  U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  Int32(rootId);
  Int32(headerId);
  Int32(1);  // major version
  Int32(0);  // minor version
}

void Writer::Library(int32_t libraryId, std::string_view name) {
  U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
  Int32(libraryId);
  String(name);
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view className, std::span<const MemberInfo> members,
                                      int32_t libraryId) {
  U8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
  Int32(objectId);
  String(className);
  Int32(static_cast<int32_t>(members.size()));
  // Names, type bytes and extra type details form three consecutive blocks, so merging these loops
  // would interleave them and break the layout.
  for (const MemberInfo& m : members) String(m.name);
  for (const MemberInfo& m : members) U8(static_cast<uint8_t>(m.type));
  for (const MemberInfo& m : members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(m.primitive)); break;
      case BinaryType::SystemClass: String(m.className); break;
      case BinaryType::Class:
        String(m.className);
        Int32(m.libraryId);
        break;
      default: break;  // String, Object, ObjectArray and StringArray carry no extra information
    }
  }
  Int32(libraryId);
}

void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
  U8(static_cast<uint8_t>(RecordType::ClassWithId));
  Int32(objectId);
  Int32(metadataId);
}

void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
  U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
  Int32(objectId);
  Int32(static_cast<int32_t>(values.size()));
  U8(static_cast<uint8_t>(PrimitiveType::Int32));
  // Elements follow bare, without record types or ids, so four values make a record of 10 + 4 * 4
  // = 26 bytes.
  for (int32_t v : values) Int32(v);
}

void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const int64_t> values) {
  U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
  Int32(objectId);
  Int32(static_cast<int32_t>(values.size()));
  U8(static_cast<uint8_t>(PrimitiveType::Int64));
  for (int64_t v : values) Int64(v);
}

void Writer::BinaryArrayOfClass(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId) {
  U8(static_cast<uint8_t>(RecordType::BinaryArray));
  Int32(objectId);
  U8(static_cast<uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  U8(static_cast<uint8_t>(BinaryType::Class));
  String(className);
  Int32(libraryId);
}

void Writer::MemberReference(int32_t idRef) {
  U8(static_cast<uint8_t>(RecordType::MemberReference));
  Int32(idRef);
}

void Writer::ObjectNull() { U8(static_cast<uint8_t>(RecordType::ObjectNull)); }

void Writer::MessageEnd() { U8(static_cast<uint8_t>(RecordType::MessageEnd)); }

}  // namespace nrbf
