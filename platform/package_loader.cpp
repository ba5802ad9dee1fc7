#include "platform/package_loader.h"

#include "platform/sound.h"

namespace platform {

namespace {
// A plain file name: no folder part, nothing that could leave the content folder.
bool plainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  return name.find("..") == std::string::npos;
}
}  // namespace

PackageLoader::PackageLoader(std::string name, std::filesystem::path contentDir,
                             ControllerFactory factory, SoundMixer& mixer,
                             std::function<void()> wake)
    : Node(std::move(name)),
      contentDir_(std::move(contentDir)),
      factory_(std::move(factory)),
      mixer_(mixer),
      wake_(std::move(wake)),
      worker_([this] { work(); }) {}

PackageLoader::~PackageLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
  unload();
}

void PackageLoader::load(const std::string& fileName) {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    request_.emplace(generation_, fileName);
    result_.reset();  // an older result can never be shown now
  }
  changed_.notify_all();
}

void PackageLoader::unload() {
  if (musicId_) mixer_.stopMusic(musicId_);
  musicId_ = 0;
  if (content_) {
    std::unique_ptr<Node> old = removeChild(content_);
    content_ = nullptr;
    old.reset();
  }
  packageName_.clear();
  variant_.clear();
}

void PackageLoader::setPrepare(Prepare prepare) {
  std::lock_guard lock(mutex_);
  prepare_ = std::move(prepare);
}

bool PackageLoader::loading() const {
  std::lock_guard lock(mutex_);
  return request_.has_value() || busy_ || result_.has_value();
}

void PackageLoader::work() {
  for (;;) {
    std::pair<std::uint64_t, std::string> job;
    Prepare prepare;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || request_.has_value(); });
      if (stopping_) return;
      job = std::move(*request_);
      request_.reset();
      busy_ = true;
      prepare = prepare_;
    }
    Outcome result = readScene(job.first, job.second, prepare);
    bool current = false;
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      current = result.generation == generation_;
      if (current) result_ = std::move(result);
    }
    changed_.notify_all();
    if (current && wake_) wake_();
  }
}

PackageLoader::Outcome PackageLoader::readScene(std::uint64_t generation,
                                                const std::string& fileName,
                                                const Prepare& prepare) const {
  Outcome result;
  result.generation = generation;
  if (!plainFileName(fileName)) {
    result.faults.push_back({fileName, "", "is not a plain package file name"});
    return result;
  }
  Result<Package> package = readPackageFile(contentDir_ / fileName);
  if (!package) {
    result.faults = package.takeFaults();
    return result;
  }
  result.package = std::move(*package);
  result.scene = buildChildren(result.package->root, *result.package);
  if (prepare) prepare(result.scene);
  return result;
}

bool PackageLoader::deliver(bool wait) {
  std::optional<Outcome> result;
  {
    std::unique_lock lock(mutex_);
    if (wait)
      changed_.wait(lock, [this] { return !request_.has_value() && !busy_; });
    if (!result_ || result_->generation != generation_) return false;
    result = std::move(result_);
    result_.reset();
  }
  lastFaults_ = std::move(result->faults);
  if (!result->package) return false;
  const Package& package = *result->package;
  auto root = factory_(package, std::move(result->scene));
  if (!root) {
    lastFaults_ = root.takeFaults();
    return false;
  }
  if (content_) unload();
  content_ = addChild(std::move(*root));
  packageName_ = package.name;
  variant_ = package.variant;
  if (!package.music.empty()) musicId_ = mixer_.playMusic(package.music);
  completed_.emit(LoadCompletion{content_});
  return true;
}

}  // namespace platform
