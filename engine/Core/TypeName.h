#pragma once
#include <concepts>
#include <type_traits>

// Gives a component or asset class its name in content files, once, beside the class:
//
//   class CarMove : public Engine::Component {
//   public:
//       SCRAPDASH_TYPE_NAME("CarMove");
//
// and its folder registers it with Registry().Register<CarMove>() (assets:
// Assets().RegisterType<Data>()). The hidden member records which class wrote the line, so
// registering a subclass that only inherited its base's name does not compile.
// clang-format off
#define SCRAPDASH_TYPE_NAME(name)                  \
    static constexpr const char* kTypeName = name; \
    auto TypeNameOwner() const -> decltype(*this)
// clang-format on

namespace Engine {

// True when T itself, not a base of it, gave the name.
template <class T>
concept NamesItself = requires(const T& t) {
    { T::kTypeName } -> std::convertible_to<const char*>;
    requires std::is_same_v<std::remove_cvref_t<decltype(t.TypeNameOwner())>, T>;
};

}  // namespace Engine
