/*
 * Decodes a whole byte stream into one Graph, or gives up at the first thing it does not accept.
 * Parse checks the size and hands over to a Parser, whose Run reads the header, loops over the
 * records and then links the ids. A record that describes an object opens it with NewObject and
 * appends its values to the shared graph_.values, so an object is a range in that block.
 * References are resolved last because they may name objects that come later. Handlers return
 * false once Fail has stored the reason, and Run turns that into nullopt.
 */
#include "game/data/nrbf_reader.h"

#include <algorithm>
#include <bit>

#include "game/data/nrbf_cursor.h"

namespace nrbf {
namespace {

bool SupportedPrimitive(uint8_t code) {
  switch (static_cast<PrimitiveType>(code)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::Single:
    case PrimitiveType::Double: return true;
    default: return false;
  }
}

// Relies on SupportedPrimitive having accepted the type first; otherwise the default would give 8
// bytes to types of another size.
size_t PrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single: return 4;
    default: return 8;  // Int64, Double
  }
}

class Parser {
 public:
  Parser(std::span<const uint8_t> data, const Limits& limits) : in_(data), limits_(limits) {
    // A starting estimate tied to the input, so a short stream cannot cause a large reservation:
    // 8800 bytes reserve 4400 values. Runs of nulls can need more, and the vector then grows.
    graph_.values.reserve(std::min(limits.maxValues, data.size() / 2));
  }

  // Works once per Parser, because success moves the graph out. The three steps depend on their
  // order, and && stops at the first that fails. The reported position is where the cursor stood
  // then, which is the end of the stream for a failure in Link.
  std::optional<Graph> Run(std::string* error) {
    bool ok = ReadHeader() && ReadRecords() && Link();
    if (!ok) {
      if (error) *error = error_ + " (at byte " + std::to_string(in_.Position()) + ")";
      return std::nullopt;
    }
    return std::move(graph_);
  }

 private:
  // Keeps the first reason, the one closest to the cause, and returns false so that callers can
  // fail in one statement.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  bool Truncated() { return Fail("stream ends inside a record"); }

  bool ReadHeader() {
    uint8_t type;
    int32_t root, header, major, minor;
    if (!in_.U8(type)) return Truncated();
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("stream does not start with a header");
    if (!in_.I32(root) || !in_.I32(header) || !in_.I32(major) || !in_.I32(minor)) return Truncated();
    if (major != 1 || minor != 0) return Fail("unsupported stream version");
    if (root <= 0) return Fail("root id is not positive");
    graph_.rootId = root;
    return true;
  }

  // Leaves the loop successfully only at an end record that is also the last byte. A second header
  // has no case here and so fails as an unexpected type.
  bool ReadRecords() {
    for (;;) {
      uint8_t type;
      if (!in_.U8(type)) return Fail("stream ends before its end record");
      bool ok = true;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary: ok = ReadLibrary(); break;
        case RecordType::ClassWithMembersAndTypes: ok = ReadClassWithMembersAndTypes(); break;
        case RecordType::ClassWithId: ok = ReadClassWithId(); break;
        case RecordType::ArraySinglePrimitive: ok = ReadArraySinglePrimitive(); break;
        case RecordType::BinaryArray: ok = ReadBinaryArray(); break;
        case RecordType::ArraySingleObject: ok = ReadArraySingleObject(); break;
        case RecordType::MessageEnd:
          if (in_.Remaining() != 0) return Fail("bytes after the end record");
          return true;
        default: return Fail("unexpected record type " + std::to_string(type));
      }
      if (!ok) return false;
    }
  }

  // Uniqueness is checked once all ids are known (Link), with one sort instead of a search per record.
  bool ReadId(int32_t& id, const char* what) {
    if (!in_.I32(id)) return Truncated();
    if (id <= 0) return Fail(std::string(what) + " id is not positive");
    return true;
  }

  // Looks only at libraries read so far, so a library record must come before the classes and
  // arrays that name it. A linear search is enough for the 16 entries the default limits allow.
  bool LibraryKnown(int32_t id) const { return std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end(); }

  bool ReadLibrary() {
    int32_t id;
    std::string name;
    if (libraries_.size() >= limits_.maxLibraries) return Fail("too many libraries");
    if (!ReadId(id, "library")) return false;
    if (!in_.String(name, limits_.maxString)) return Fail("bad library name");
    libraries_.push_back(id);
    return true;
  }

  // The returned pointer refers into graph_.objects and is valid only until the next call, which
  // may reallocate the vector. This holds because a handler opens one object and finishes it
  // before the next record is read. The object's range starts at the current end of the values, so
  // its values must be appended without others in between.
  Object* NewObject(Object::Kind kind, const char* what) {
    if (graph_.objects.size() >= limits_.maxObjects) {
      Fail("too many objects");
      return nullptr;
    }
    int32_t id;
    if (!ReadId(id, what)) return nullptr;
    Object& o = graph_.objects.emplace_back();
    o.kind = kind;
    o.id = id;
    o.first = graph_.values.size();
    return &o;
  }

  // Reserves room in the value budget before anything is stored. Since values_ never exceeds
  // maxValues, the subtraction cannot wrap, whereas adding n first could overflow.
  bool TakeValues(size_t n) {
    if (n > limits_.maxValues - values_) return Fail("too many values");
    values_ += n;
    return true;
  }

  bool ReadClassWithMembersAndTypes() {
    if (graph_.classes.size() >= limits_.maxClasses) return Fail("too many classes");
    Object* o = NewObject(Object::Kind::Class, "object");
    if (!o) return false;
    ClassInfo info;
    int32_t count;
    if (!in_.String(info.name, limits_.maxString)) return Fail("bad class name");
    if (!in_.I32(count)) return Truncated();
    // A member name takes at least one byte, its length prefix, so a count above the remaining
    // bytes cannot be genuine. The negative test comes first because the cast would turn -1 into a
    // huge size.
    if (count < 0 || static_cast<size_t>(count) > limits_.maxMembers || static_cast<size_t>(count) > in_.Remaining())
      return Fail("bad member count");
    info.memberNames.resize(count);
    info.memberTypes.resize(count);
    for (std::string& name : info.memberNames)
      if (!in_.String(name, limits_.maxString)) return Fail("bad member name");
    // The stream lists the type codes of all members first and their details afterwards, hence two
    // loops. For an Int32 member followed by a class member, both codes come first, then the
    // primitive code, then the class name and library id.
    for (MemberType& t : info.memberTypes) {
      uint8_t code;
      if (!in_.U8(code)) return Truncated();
      t.type = static_cast<BinaryType>(code);
      if (t.type != BinaryType::Primitive && t.type != BinaryType::PrimitiveArray && t.type != BinaryType::Class)
        return Fail("unsupported member type " + std::to_string(code));
    }
    for (MemberType& t : info.memberTypes) {
      if (t.type == BinaryType::Class) {
        if (!in_.String(t.className, limits_.maxString)) return Fail("bad member class name");
        if (!in_.I32(t.libraryId)) return Truncated();
        if (!LibraryKnown(t.libraryId)) return Fail("member class of an unknown library");
      } else {
        // Primitive members and primitive arrays both carry one element code here.
        uint8_t code;
        if (!in_.U8(code)) return Truncated();
        if (!SupportedPrimitive(code)) return Fail("unsupported primitive type " + std::to_string(code));
        t.primitive = static_cast<PrimitiveType>(code);
      }
    }
    if (!in_.I32(info.libraryId)) return Truncated();
    if (!LibraryKnown(info.libraryId)) return Fail("class of an unknown library");
    o->classIndex = graph_.classes.size();
    // Registered so that later ClassWithId records can reuse this layout by naming this object's
    // id.
    classRecords_.emplace_back(o->id, o->classIndex);
    graph_.classes.push_back(std::move(info));
    return ReadMemberValues(*o);
  }

  // Reads another object of a class already described, so only the values follow. Repeats are not
  // added to classRecords_, so a metadata id must name the full class record and not another
  // repeat.
  bool ReadClassWithId() {
    Object* o = NewObject(Object::Kind::Class, "object");
    if (!o) return false;
    int32_t metadataId;
    if (!in_.I32(metadataId)) return Truncated();
    // The described object must be an earlier class record.
    auto it = std::find_if(classRecords_.begin(), classRecords_.end(), [&](auto& c) { return c.first == metadataId; });
    if (it == classRecords_.end()) return Fail("class repeat refers to no earlier class");
    o->classIndex = it->second;
    return ReadMemberValues(*o);
  }

  bool ReadPrimitive(PrimitiveType t, Value& v) {
    uint64_t bits;
    if (!in_.Bits(bits, static_cast<int>(PrimitiveSize(t)))) return Truncated();
    switch (t) {
      case PrimitiveType::Boolean:
        if (bits > 1) return Fail("boolean that is neither 0 nor 1");
        v = Value{Value::Kind::Boolean, static_cast<int64_t>(bits), 0};
        break;
      case PrimitiveType::Int32:
        // The narrowing restores the sign: the bits FFFFFFFF become -1 in the 64-bit field, where
        // a direct widening would give 4294967295.
        v = Value{Value::Kind::Int32, static_cast<int32_t>(static_cast<uint32_t>(bits)), 0};
        break;
      case PrimitiveType::Int64: v = Value{Value::Kind::Int64, static_cast<int64_t>(bits), 0}; break;
      case PrimitiveType::Single:
        v = Value{Value::Kind::Single, 0, std::bit_cast<float>(static_cast<uint32_t>(bits))};
        break;
      default: v = Value{Value::Kind::Double, 0, std::bit_cast<double>(bits)}; break;
    }
    return true;
  }

  // A reference or a null where an object may stand; objects written inline are not accepted.
  bool ReadReferenceOrNull(Value& v) {
    uint8_t type;
    if (!in_.U8(type)) return Truncated();
    if (type == static_cast<uint8_t>(RecordType::ObjectNull)) {
      v = Value{};
      return true;
    }
    if (type != static_cast<uint8_t>(RecordType::MemberReference))
      return Fail("record type " + std::to_string(type) + " where a reference belongs");
    int32_t id;
    if (!in_.I32(id)) return Truncated();
    if (id <= 0) return Fail("reference to a non-positive id");
    v = Value{Value::Kind::Reference, id, 0};
    return true;
  }

  // Consumes the values in the order of the class layout, which is the only guide to their sizes,
  // as the stream holds no type codes between them. The count is set last, after the whole range
  // has been appended.
  bool ReadMemberValues(Object& o) {
    const ClassInfo& info = graph_.classes[o.classIndex];
    if (!TakeValues(info.memberTypes.size())) return false;
    for (const MemberType& t : info.memberTypes) {
      Value v;
      // Only primitives stand in place; class and array members are references to separate
      // records.
      bool ok = t.type == BinaryType::Primitive ? ReadPrimitive(t.primitive, v) : ReadReferenceOrNull(v);
      if (!ok) return false;
      graph_.values.push_back(v);
    }
    o.count = info.memberTypes.size();
    return true;
  }

  // Charges the length to the value budget at once, so callers can loop up to it knowing the total
  // stays within maxValues.
  bool ReadLength(int32_t& length) {
    if (!in_.I32(length)) return Truncated();
    if (length < 0) return Fail("negative array length");
    return TakeValues(static_cast<size_t>(length));
  }

  bool ReadArraySinglePrimitive() {
    Object* o = NewObject(Object::Kind::PrimitiveArray, "array");
    if (!o) return false;
    int32_t length;
    uint8_t code;
    if (!ReadLength(length)) return false;
    if (!in_.U8(code)) return Truncated();
    if (!SupportedPrimitive(code)) return Fail("unsupported primitive type " + std::to_string(code));
    o->elementType = static_cast<PrimitiveType>(code);
    // Dividing the remaining bytes avoids an overflowing product: with 10 bytes left, at most 2
    // Int32 elements pass.
    if (static_cast<size_t>(length) > in_.Remaining() / PrimitiveSize(o->elementType))
      return Fail("array longer than the stream");
    for (int32_t i = 0; i < length; ++i) {
      Value v;
      if (!ReadPrimitive(o->elementType, v)) return false;
      graph_.values.push_back(v);
    }
    o->count = static_cast<size_t>(length);
    return true;
  }

  bool ReadBinaryArray() {
    Object* o = NewObject(Object::Kind::ObjectArray, "array");
    if (!o) return false;
    uint8_t arrayType, elementType;
    int32_t rank, length;
    if (!in_.U8(arrayType)) return Truncated();
    if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single)) return Fail("unsupported array shape");
    if (!in_.I32(rank)) return Truncated();
    if (rank != 1) return Fail("array rank is not 1");
    if (!ReadLength(length)) return false;
    if (!in_.U8(elementType)) return Truncated();
    if (elementType != static_cast<uint8_t>(BinaryType::Class)) return Fail("unsupported array element type");
    int32_t libraryId;
    if (!in_.String(o->elementClass, limits_.maxString)) return Fail("bad array class name");
    // An empty elementClass marks an array of plain objects, as ReadArraySingleObject leaves it,
    // so a typed array must not have one.
    if (o->elementClass.empty()) return Fail("bad array class name");
    if (!in_.I32(libraryId)) return Truncated();
    if (!LibraryKnown(libraryId)) return Fail("array class of an unknown library");
    return ReadElements(*o, length);
  }

  bool ReadArraySingleObject() {
    Object* o = NewObject(Object::Kind::ObjectArray, "array");
    if (!o) return false;
    int32_t length;
    if (!ReadLength(length)) return false;
    return ReadElements(*o, length);
  }

  // Elements of an object array: references and nulls, runs of nulls counted.
  bool ReadElements(Object& o, int32_t length) {
    std::vector<Value>& values = graph_.values;
    // The loop counts by the size of the shared block, because one record may add many elements. A
    // length of 0 reads nothing.
    const size_t end = o.first + static_cast<size_t>(length);
    while (values.size() < end) {
      uint8_t type;
      if (!in_.U8(type)) return Truncated();
      size_t nulls = 0;
      if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
        uint8_t n;
        if (!in_.U8(n)) return Truncated();
        nulls = n;
      } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
        int32_t n;
        if (!in_.I32(n)) return Truncated();
        if (n < 0) return Fail("negative null count");
        nulls = static_cast<size_t>(n);
      } else if (type == static_cast<uint8_t>(RecordType::ObjectNull)) {
        nulls = 1;
      } else if (type == static_cast<uint8_t>(RecordType::MemberReference)) {
        int32_t id;
        if (!in_.I32(id)) return Truncated();
        if (id <= 0) return Fail("reference to a non-positive id");
        values.push_back(Value{Value::Kind::Reference, id, 0});
        continue;
      } else {
        return Fail("record type " + std::to_string(type) + " where an array element belongs");
      }
      // A run must add something and stay inside the array: with 50 elements and 2 already read,
      // 48 nulls are accepted and 49 are not.
      if (nulls == 0 || nulls > end - values.size()) return Fail("bad null count");
      // The added entries are default Values, whose kind is Null.
      values.resize(values.size() + nulls);
    }
    o.count = static_cast<size_t>(length);
    return true;
  }

  // Every reference names an object; every object but the root is referenced exactly once.
  bool Link() {
    auto& index = graph_.index;
    index.reserve(graph_.objects.size());
    for (size_t i = 0; i < graph_.objects.size(); ++i) index.emplace_back(graph_.objects[i].id, i);
    // Sorting puts equal ids side by side for the duplicate check below and is what the binary
    // searches here and in Graph::Find depend on.
    std::sort(index.begin(), index.end());
    for (size_t i = 1; i < index.size(); ++i)
      if (index[i].first == index[i - 1].first) return Fail("object id " + std::to_string(index[i].first) + " used twice");
    std::vector<int32_t> libraries = libraries_;
    std::sort(libraries.begin(), libraries.end());
    for (size_t i = 0; i < libraries.size(); ++i) {
      if (i > 0 && libraries[i] == libraries[i - 1]) return Fail("library id used twice");
      // Libraries and objects share one set of ids, so an overlap would make an id ambiguous.
      if (graph_.Find(libraries[i])) return Fail("library id also used by an object");
    }
    std::vector<uint8_t> referenced(graph_.objects.size(), 0);
    for (const Object& o : graph_.objects) {
      for (const Value& v : graph_.ValuesOf(o)) {
        if (v.kind != Value::Kind::Reference) continue;
        // Positions start at 0, so searching for the pair (id, 0) lands on the entry with that id
        // if there is one, and otherwise on the next larger id or the end.
        auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(static_cast<int32_t>(v.i), size_t{0}));
        if (it == index.end() || it->first != v.i) return Fail("reference to missing object " + std::to_string(v.i));
        if (it->first == graph_.rootId) return Fail("reference to the root object");
        // The old count is tested, so the first reference passes and the second fails.
        if (referenced[it->second]++) return Fail("object " + std::to_string(v.i) + " referenced twice");
      }
    }
    const Object* root = graph_.Find(graph_.rootId);
    if (!root) return Fail("root object missing");
    // The root is exempt because it is the entry point and the loop above has already refused
    // references to it.
    for (size_t i = 0; i < graph_.objects.size(); ++i)
      if (!referenced[i] && graph_.objects[i].id != graph_.rootId)
        return Fail("object " + std::to_string(graph_.objects[i].id) + " not referenced");
    return true;
  }

  Cursor in_;
  Limits limits_;
  Graph graph_;
  std::string error_;
  std::vector<std::pair<int32_t, size_t>> classRecords_;  // (object id, class index) of each class record
  std::vector<int32_t> libraries_;
  // Values charged so far, which can run ahead of graph_.values.size() while a record is being
  // read.
  size_t values_ = 0;
};

}  // namespace

// Gives results only after Link has filled and sorted the index; before that it is empty and each
// search returns null.
const Object* Graph::Find(int32_t id) const {
  auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(id, size_t{0}));
  if (it == index.end() || it->first != id) return nullptr;
  return &objects[it->second];
}

std::optional<Graph> Parse(std::span<const uint8_t> data, std::string* error, const Limits& limits) {
  // Checked before the Parser exists, so an oversized block costs no allocation for values. On
  // success *error is left as it was.
  if (data.size() > limits.maxBytes) {
    if (error) *error = "stream too long";
    return std::nullopt;
  }
  return Parser(data, limits).Run(error);
}

}  // namespace nrbf
