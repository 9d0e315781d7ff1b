#pragma once
#include <memory>
#include <stdexcept>
#include <string>

/// The game's process-wide managers: one instance, made on first use by getInstance(), and a second
/// construction throws. Derive as `class SoundMgr : public Singleton<SoundMgr>` and keep the constructor public.
template <class T>
class Singleton {
public:
    static T& getInstance() {
        static T* made = new T();  // lives for the process
        return *made;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    explicit Singleton(const char* duplicateMessage = "인스턴스 생성 오류") {
        if (instance()) throw std::runtime_error(duplicateMessage);
        instance() = this;
    }
    ~Singleton() {
        if (instance() == this) instance() = nullptr;
    }

private:
    // Kept as the base: a T* cast is only valid while the T is alive, not in these constructors.
    static Singleton*& instance() {
        static Singleton* current = nullptr;
        return current;
    }
};

/// A process-wide display object: made on first use, then handed to the container that shows it (adopt()),
/// which owns it from then on. Once that container has destroyed it, the next use makes a new one.
template <class T>
class PlacedSingleton {
public:
    static T& getInstance() {
        if (!instance()) unplaced() = std::make_unique<T>();
        return static_cast<T&>(*instance());
    }
    /// The instance for a container to own; null when a container owns it already.
    static std::unique_ptr<T> adopt() {
        getInstance();
        return std::move(unplaced());
    }

protected:
    PlacedSingleton() {
        if (instance()) throw std::runtime_error("인스턴스 생성 오류");
        instance() = this;
    }
    ~PlacedSingleton() {
        if (instance() == this) instance() = nullptr;
    }

private:
    // Kept as the base: a T* cast is only valid while the T is alive, not in these constructors.
    static PlacedSingleton*& instance() {
        static PlacedSingleton* current = nullptr;
        return current;
    }
    static std::unique_ptr<T>& unplaced() {
        static std::unique_ptr<T> held;
        return held;
    }
};
