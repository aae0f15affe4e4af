#pragma once
// Reads a binary object-serialisation stream ([MS-NRBF]) into a flat table of objects.
//
// The bytes come from outside (the host's cloud storage), so every block is treated as hostile:
// each read is bounds-checked, every count is checked against the bytes left and against fixed
// limits before anything is allocated, records are read in one loop without recursion, and the
// stream is rejected as a whole on anything unexpected. Only the records a plain record graph
// needs are accepted: the header (first, once), libraries, classes with member types and their
// repeats, single-rank arrays of primitives and of objects, references, nulls and the end record
// (last). Objects nested inside other objects, strings, system classes, method calls and
// multi-rank arrays are rejected. After the end record every reference must name an object, every
// object but the root must be referenced exactly once and the root never, so the objects form a tree.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/nrbf_format.h"

namespace nrbf {

struct Limits {
  size_t maxBytes = 64 * 1024;  // cloud blocks are 8800 bytes
  size_t maxObjects = 4096;
  size_t maxValues = 64 * 1024;  // members and array elements, all objects together
  size_t maxLibraries = 16;
  size_t maxClasses = 64;
  size_t maxMembers = 64;  // per class
  size_t maxString = 1024;  // bytes of one name
};

struct MemberType {
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // Class
  int32_t libraryId = 0;                           // Class
};

struct ClassInfo {
  std::string name;
  int32_t libraryId = 0;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
};

// One member value or array element.
struct Value {
  enum class Kind : uint8_t { Null, Reference, Boolean, Int32, Int64, Single, Double };
  Kind kind = Kind::Null;
  int64_t i = 0;  // Boolean (0 or 1), Int32, Int64, and the object id of a Reference
  double d = 0;   // Single (exactly widened) and Double
};

struct Object {
  enum class Kind : uint8_t { Class, PrimitiveArray, ObjectArray };
  Kind kind = Kind::Class;
  int32_t id = 0;
  size_t classIndex = 0;                                // Class: index into Graph::classes
  PrimitiveType elementType = PrimitiveType::Int32;     // PrimitiveArray
  std::string elementClass;  // ObjectArray: class of the elements; empty for an array of object
  // Class: one value per member, in member order; arrays: one per element. A range of
  // Graph::values, which holds the values of all objects in one block.
  size_t first = 0;
  size_t count = 0;
};

struct Graph {
  int32_t rootId = 0;
  std::vector<ClassInfo> classes;
  std::vector<Object> objects;  // in stream order
  std::vector<Value> values;

  const Object* Find(int32_t id) const;
  const ClassInfo& ClassOf(const Object& o) const { return classes[o.classIndex]; }
  std::span<const Value> ValuesOf(const Object& o) const { return {values.data() + o.first, o.count}; }

  std::vector<std::pair<int32_t, size_t>> index;  // (id, position in objects), sorted by id
};

// The parsed stream, or nullopt with the reason in *error.
std::optional<Graph> Parse(std::span<const uint8_t> data, std::string* error, const Limits& limits = {});

}  // namespace nrbf
