/*
 * Turns values bound by name into the binary message of a prepared statement. reset() records
 * which name feeds each position and what the statement declares there; the setters only store
 * values. build() then chooses a layout for every position, has the client make a new message if
 * that differs from the current one, and writes the values at the offsets the client reports.
 * Values stay bound from one build() to the next until they are set again, cleared or reset.
 */
#include "platform/firebird/InputMessage.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>

#include "platform/firebird/Blob.h"
#include "platform/rtl/TextCase.h"

namespace corvane::fb {

namespace {

// The longest VARCHAR value a message can carry, in bytes.
constexpr unsigned MAX_VARYING = 32765;
// Texts get at least this much room so that short values of varying length share one layout.
constexpr unsigned MIN_VARYING = 64;

}  // namespace

void InputMessage::clear() {
    // Dropping the message is what forces the next build() with parameters to lay everything out
    // again, so the offsets and the buffer can stay as they are until then.
    message.reset();
    values.clear();
    positions.clear();
    prepared.clear();
    slots.clear();
}

// Each entry of `parameterPositions` must be below `nameCount`: wanted() and write() index the
// values by it without a check. With no positions, `metadata` is not touched.
void InputMessage::reset(Firebird::IMessageMetadata* metadata,
                         const std::vector<std::size_t>& parameterPositions,
                         std::size_t nameCount) {
    clear();
    values.resize(nameCount);
    positions = parameterPositions;
    status.run([&](auto* s) {
        for (unsigned i = 0; i < positions.size(); ++i) {
            prepared.push_back(readFieldLayout(s, metadata, i));
        }
    });
}

InputMessage::Value& InputMessage::value(std::size_t name) {
    if (name >= values.size()) {
        throw FirebirdError("Parameter index " + std::to_string(name) + " out of range");
    }
    return values[name];
}

void InputMessage::setText(std::size_t name, std::string_view text) {
    Value& target = value(name);
    target.kind = Kind::TEXT;
    target.text.assign(text);
}

// A name may feed several positions, and the text has to fit each character parameter among them.
// Positions of other types are skipped, so a name used only for a blob or a number gives true.
bool InputMessage::holds(std::size_t name, std::string_view text) const {
    for (std::size_t position = 0; position < positions.size(); ++position) {
        const Slot& parameter = prepared[position];
        if (positions[position] != name ||
            (parameter.type != SQL_TEXT && parameter.type != SQL_VARYING)) {
            continue;
        }
        // The length is in bytes; a multi-byte character set counts characters as well.
        const unsigned width = bytesPerCharacter(parameter.charSet);
        // A UTF8 parameter of 40 bytes has width 4 and holds 10 characters: eleven ASCII letters
        // are refused although they take only 11 bytes.
        const bool fits = width == 1 ? text.size() <= parameter.length
                                     : rtl::codePointCount(text) <= parameter.length / width;
        if (!fits) {
            return false;
        }
    }
    return true;
}

void InputMessage::setInt(std::size_t name, std::int32_t integer) {
    Value& target = value(name);
    target.kind = Kind::INT;
    target.integer = integer;
}

void InputMessage::setDouble(std::size_t name, double real) {
    Value& target = value(name);
    target.kind = Kind::DOUBLE;
    target.real = real;
}

void InputMessage::setDate(std::size_t name, ISC_DATE date) {
    Value& target = value(name);
    target.kind = Kind::DATE;
    // A date shares the timestamp member, with a zero time; write() copies only its date half.
    target.timestamp = {date, 0};
}

void InputMessage::setTimestamp(std::size_t name, ISC_TIMESTAMP timestamp) {
    Value& target = value(name);
    target.kind = Kind::TIMESTAMP;
    target.timestamp = timestamp;
}

void InputMessage::setNull(std::size_t name) {
    value(name).kind = Kind::NUL;
}

// The layout `position` needs for the value now bound to it. It looks at the current slots too, so
// that a layout already large enough is kept.
InputMessage::Slot InputMessage::wanted(std::size_t position) const {
    const Value& bound = values[positions[position]];
    switch (bound.kind) {
        case Kind::NUL:
            // Only the flag matters for a NULL: keeping the layout spares a rebuild each time a
            // column alternates between NULL and a value.
            return position < slots.size() ? slots[position] : prepared[position];
        case Kind::TEXT: {
            // The message carries only a blob's id; write() stores the text itself, so the length
            // limit below does not apply.
            if (prepared[position].type == SQL_BLOB) {
                return {SQL_BLOB, prepared[position].subType, sizeof(ISC_QUAD), 0, 0};
            }
            auto needed = static_cast<unsigned>(bound.text.size());
            if (needed > MAX_VARYING) {
                throw FirebirdError("Text of " + std::to_string(needed) +
                                    " bytes is too long for a parameter that is not a blob");
            }
            // Room never shrinks while the slot stays VARYING: after a text of 200 bytes made it
            // 256, a text of 10 bytes still asks for 256 and the layout is unchanged.
            unsigned room = MIN_VARYING;
            if (position < slots.size() && slots[position].type == SQL_VARYING) {
                room = std::max(room, slots[position].length);
            }
            // Doubling keeps rebuilds rare as texts grow: 100 bytes get 128, and 20000 bytes go
            // from 16384 to the cap of 32765. The check above guarantees that the loop ends.
            while (room < needed) {
                room = std::min(room * 2, MAX_VARYING);
            }
            return {SQL_VARYING, 0, room, CHARSET_UTF8, 0};
        }
        case Kind::INT:
            return {SQL_LONG, 0, sizeof(ISC_LONG), 0, 0};
        case Kind::DOUBLE:
            return {SQL_DOUBLE, 0, sizeof(double), 0, 0};
        case Kind::DATE:
            return {SQL_TYPE_DATE, 0, sizeof(ISC_DATE), 0, 0};
        case Kind::TIMESTAMP:
            return {SQL_TIMESTAMP, 0, sizeof(ISC_TIMESTAMP), 0, 0};
    }
    return prepared[position];
}

void InputMessage::rebuild() {
    const auto count = static_cast<unsigned>(next.size());
    // The builder is released when the lambda returns; the metadata it made has its own reference,
    // which `built` takes over.
    FbRef<Firebird::IMessageMetadata> built(status.run([&](auto* s) {
        FbRef<Firebird::IMetadataBuilder> builder(master()->getMetadataBuilder(s, count));
        for (unsigned i = 0; i < count; ++i) {
            const Slot& slot = next[i];
            builder->setType(s, i, slot.type | 1);  // the low bit: may be NULL
            builder->setSubType(s, i, slot.subType);
            builder->setLength(s, i, slot.length);
            builder->setCharSet(s, i, slot.charSet);
            builder->setScale(s, i, slot.scale);
        }
        return builder->getMetadata(s);
    }));
    // The members change only once the client has made the new metadata, so an exception before
    // this point leaves the former message and its slots paired.
    message = std::move(built);
    slots = next;
    offsets.resize(count);
    nullOffsets.resize(count);
    // The client decides where fields and null flags lie, so the offsets are asked for, not
    // computed from the lengths.
    unsigned length = status.run([&](auto* s) {
        for (unsigned i = 0; i < count; ++i) {
            offsets[i] = message->getOffset(s, i);
            nullOffsets[i] = message->getNullOffset(s, i);
        }
        return message->getMessageLength(s);
    });
    // Rounds up to whole 8-byte units: a message of 70 bytes takes 9 units, 72 bytes.
    storage.assign((length + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
}

void InputMessage::build(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction) {
    if (positions.empty()) {
        return;
    }
    next.resize(positions.size());
    // Every layout is settled before anything is written, so a text that is too long throws before
    // any blob is created.
    for (std::size_t position = 0; position < positions.size(); ++position) {
        next[position] = wanted(position);
    }
    // slots holds the types without the nullable bit that rebuild() adds for the client, so the
    // two lists compare directly.
    if (!message.isValid() || next != slots) {
        rebuild();
    }
    for (std::size_t position = 0; position < positions.size(); ++position) {
        write(position, attachment, transaction);
    }
}

// Needs the offsets of the current layout, so it runs after any rebuild. A name that feeds two
// blob positions gets a separate blob for each.
void InputMessage::write(std::size_t position, Firebird::IAttachment* attachment,
                         Firebird::ITransaction* transaction) {
    const Value& bound = values[positions[position]];
    unsigned char* field = buffer() + offsets[position];
    // A null flag of -1 marks NULL and 0 a value. It is written on every build because the buffer
    // still holds the previous row; for a NULL the old field bytes simply stay behind it.
    short nullFlag = bound.kind == Kind::NUL ? -1 : 0;
    std::memcpy(buffer() + nullOffsets[position], &nullFlag, sizeof nullFlag);
    switch (bound.kind) {
        case Kind::NUL:
            break;
        case Kind::TEXT:
            if (slots[position].type == SQL_BLOB) {
                ISC_QUAD id = writeBlob(status, attachment, transaction, bound.text);
                std::memcpy(field, &id, sizeof id);
            } else {
                // A VARYING field is a two-byte length followed by the bytes, with no terminator:
                // "abc" takes 5 bytes. The cast loses nothing, since wanted() refused texts over
                // 32765 bytes.
                auto length = static_cast<unsigned short>(bound.text.size());
                std::memcpy(field, &length, sizeof length);
                std::memcpy(field + sizeof length, bound.text.data(), bound.text.size());
            }
            break;
        case Kind::INT:
            std::memcpy(field, &bound.integer, sizeof bound.integer);
            break;
        case Kind::DOUBLE:
            std::memcpy(field, &bound.real, sizeof bound.real);
            break;
        case Kind::DATE:
            std::memcpy(field, &bound.timestamp.timestamp_date, sizeof(ISC_DATE));
            break;
        case Kind::TIMESTAMP:
            std::memcpy(field, &bound.timestamp, sizeof bound.timestamp);
            break;
    }
}

}  // namespace corvane::fb
