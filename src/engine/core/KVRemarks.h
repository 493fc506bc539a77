// The transaction remarks of a book: deleting one by its id.
#pragma once

namespace kv {

class Book;

// Removes the remark with this id; the later remarks move one place down. Nothing happens for
// an id of 0 or less or an id no remark has.
void DeleteRemark(Book& book, int id);

// Whether anything of the book refers to the remark: a listed, future or buffered (undo)
// transaction, a recurring transaction, a group, a budget or a meter reading.
bool RemarkInUse(const Book& book, int id);
// Deletes the remark only when nothing refers to it (RemarkInUse).
void DeleteRemarkIfUnused(Book& book, int id);

}  // namespace kv
