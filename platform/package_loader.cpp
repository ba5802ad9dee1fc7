#include "platform/package_loader.h"

#include <thread>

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

struct PackageLoader::Lane {
  bool busy = false;  // reading a package
  bool abandoned = false;
  std::chrono::steady_clock::time_point since;  // of the load under way
  std::string fileName;                         // of the load under way
};

struct PackageLoader::Shared {
  std::filesystem::path contentDir;
  std::function<void()> wake;
  std::mutex mutex;
  std::condition_variable changed;
  Prepare prepare;
  std::uint64_t generation = 0;                                  // of the newest request
  std::optional<std::pair<std::uint64_t, std::string>> request;  // waiting for a worker
  std::optional<Outcome> result;  // finished, waiting for the main thread
  std::shared_ptr<Lane> lane;     // the worker that takes requests
  int abandonedRunning = 0;       // abandoned workers still in a load
  int running = 0;                // workers whose threads have not ended
  bool stopping = false;
};

PackageLoader::PackageLoader(std::string name, std::filesystem::path contentDir,
                             ControllerFactory factory, SoundMixer& mixer,
                             std::function<void()> wake)
    : Node(std::move(name)),
      factory_(std::move(factory)),
      mixer_(mixer),
      shared_(std::make_shared<Shared>()) {
  shared_->contentDir = std::move(contentDir);
  shared_->wake = std::move(wake);
  std::lock_guard lock(shared_->mutex);
  startLane();
}

PackageLoader::~PackageLoader() {
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    // A worker in a load that never ends is left behind: it holds what it uses, and ends
    // without a word once its load does.
    shared_->changed.wait_for(lock, std::chrono::seconds(1),
                              [this] { return shared_->running == 0; });
  }
  unload();
}

void PackageLoader::startLane() {
  shared_->lane = std::make_shared<Lane>();
  ++shared_->running;
  std::thread(work, shared_, shared_->lane).detach();
}

void PackageLoader::abandonLane() {
  shared_->lane->abandoned = true;
  ++shared_->abandonedRunning;
  startLane();
  shared_->changed.notify_all();
}

void PackageLoader::load(const std::string& fileName) {
  std::lock_guard lock(shared_->mutex);
  ++shared_->generation;
  shared_->request.emplace(shared_->generation, fileName);
  shared_->result.reset();  // an older result can never be shown now
  // The worker is busy with an older load: the new one does not wait for it.
  if (shared_->lane->busy && shared_->abandonedRunning < kMaxAbandonedWorkers) abandonLane();
  shared_->changed.notify_all();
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
  std::lock_guard lock(shared_->mutex);
  shared_->prepare = std::move(prepare);
}

bool PackageLoader::loading() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->request.has_value() || shared_->lane->busy || shared_->result.has_value();
}

void PackageLoader::work(std::shared_ptr<Shared> shared, std::shared_ptr<Lane> lane) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(
        lock, [&] { return shared->stopping || lane->abandoned || shared->request.has_value(); });
    if (shared->stopping || lane->abandoned) break;
    const auto [generation, fileName] = std::move(*shared->request);
    shared->request.reset();
    lane->busy = true;
    lane->since = std::chrono::steady_clock::now();
    lane->fileName = fileName;
    const Prepare prepare = shared->prepare;
    shared->changed.notify_all();  // a wait for this load starts timing it now
    lock.unlock();
    Outcome result = readScene(shared->contentDir, generation, fileName, prepare);
    lock.lock();
    lane->busy = false;
    if (lane->abandoned) {
      --shared->abandonedRunning;
      break;
    }
    const bool current = !shared->stopping && result.generation == shared->generation;
    if (current) shared->result = std::move(result);
    shared->changed.notify_all();
    if (current && shared->wake) {
      lock.unlock();
      shared->wake();
      lock.lock();
    }
  }
  --shared->running;
  shared->changed.notify_all();
}

PackageLoader::Outcome PackageLoader::readScene(const std::filesystem::path& contentDir,
                                                std::uint64_t generation,
                                                const std::string& fileName,
                                                const Prepare& prepare) {
  Outcome result;
  result.generation = generation;
  if (!plainFileName(fileName)) {
    result.faults.push_back({fileName, "", "is not a plain package file name"});
    return result;
  }
  Result<Package> package = readPackageFile(contentDir / fileName);
  if (!package) {
    result.faults = package.takeFaults();
    return result;
  }
  result.package = std::move(*package);
  result.scene = buildChildren(result.package->root, *result.package);
  if (!prepare) return result;
  Faults refused = prepare(result.scene);
  if (refused.empty()) return result;
  for (Fault& fault : refused)
    if (fault.file.empty()) fault.file = fileName;
  result.faults = std::move(refused);
  result.scene.clear();
  result.package.reset();
  return result;
}

bool PackageLoader::deliver(bool wait) {
  std::optional<Outcome> result;
  {
    std::unique_lock lock(shared_->mutex);
    const auto idle = [this] { return !shared_->request.has_value() && !shared_->lane->busy; };
    if (wait) {
      // Waits for the load under way, but not past its time: one that takes too long is
      // abandoned, and reported as the outcome of the load.
      while (!idle()) {
        if (!shared_->lane->busy) {
          shared_->changed.wait(lock);
          continue;
        }
        const std::shared_ptr<Lane> lane = shared_->lane;
        if (shared_->changed.wait_until(lock, lane->since + loadTimeout_,
                                        [&] { return idle() || shared_->lane != lane; }))
          continue;
        lastFaults_ = {{lane->fileName, "",
                        "took longer than " + std::to_string(loadTimeout_.count()) +
                            " ms to load and was abandoned"}};
        abandonLane();
        return false;
      }
    }
    if (!shared_->result || shared_->result->generation != shared_->generation) return false;
    result = std::move(shared_->result);
    shared_->result.reset();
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
