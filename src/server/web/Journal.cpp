#include "server/web/Journal.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <fstream>

namespace lunaveil {

void Journal::append(Value record) const
{
    record.set("received", Loop::current().wallTime().count());
    const std::string line = json::stringify(record) + '\n';

    std::error_code missing;
    const auto size = file_size(_file, missing);
    if (missing)
        files::createPrivateFolder(_file.parent_path());
    else if (size + line.size() > MAX_SIZE)
        rename(_file, _file.string() + ".old");

    if (!(std::ofstream(_file, std::ios::app | std::ios::binary) << line << std::flush))
        throw files::FileError(_file.string() + ": cannot be written");
}

} // namespace lunaveil
