// The one source of every link-check shared object (cmake/LinkCheck.cmake): the object's
// content is the whole archive it checks.
