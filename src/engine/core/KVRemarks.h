// The transaction remarks of a book: deleting one by its id.
#pragma once

namespace kv {

class Book;

// Removes the remark with this id; the later remarks move one place down. Nothing happens for
// an id of 0 or less or an id no remark has.
void DeleteRemark(Book& book, int id);

}  // namespace kv
