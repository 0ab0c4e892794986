#pragma once
#include <QDate>
#include <QtGlobal>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

// How a field type marks "absent" with one of its own values, one that a record never holds.
template <typename T> struct AusenciaDe;

// The one 64-bit integer without a negative counterpart: the reading rules turn it away.
template <> struct AusenciaDe<qint64> {
    static constexpr qint64 marca() { return std::numeric_limits<qint64>::min(); }
    static constexpr bool ausente(qint64 valor) { return valor == marca(); }
};

// A quiet NaN with a payload of our own: JSON has no NaN, and arithmetic makes only the plain one.
template <> struct AusenciaDe<double> {
    static constexpr std::uint64_t bits = 0x7FF8'4E4F'5256'414Bull;
    static constexpr double marca() { return std::bit_cast<double>(bits); }
    static constexpr bool ausente(double valor) { return std::bit_cast<std::uint64_t>(valor) == bits; }
};

// The invalid date: a date the reading rules accept is always a day of the calendar.
template <> struct AusenciaDe<QDate> {
    static constexpr QDate marca() { return QDate(); }
    static constexpr bool ausente(QDate valor) { return !valor.isValid(); }
};

// A field that may be absent, in the room of its value alone. A list holds its records by the
// hundred thousand, and std::optional's flag (padded to the value's alignment) doubles the size of
// every number. Reads and compares as std::optional does, and converts to and from it.
template <typename T> class Opcional {
    using Ausencia = AusenciaDe<T>;

public:
    constexpr Opcional() : valor(Ausencia::marca()) {}
    constexpr Opcional(std::nullopt_t) : Opcional() {}
    // A value equal to the mark is absent: the reading rules never give it (see AusenciaDe).
    constexpr Opcional(T v) : valor(v) {}
    constexpr Opcional(const std::optional<T>& v) : valor(v ? *v : Ausencia::marca()) {}

    constexpr Opcional& operator=(std::nullopt_t)
    {
        reset();
        return *this;
    }

    constexpr bool has_value() const { return !Ausencia::ausente(valor); }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr const T& operator*() const
    {
        Q_ASSERT(has_value());
        return valor;
    }
    constexpr const T* operator->() const { return &**this; }
    constexpr const T& value() const
    {
        if (!has_value())
            throw std::bad_optional_access();
        return valor;
    }
    constexpr T value_or(T outro) const { return has_value() ? valor : outro; }
    constexpr void reset() { valor = Ausencia::marca(); }

    constexpr operator std::optional<T>() const { return has_value() ? std::optional(valor) : std::nullopt; }

    friend constexpr bool operator==(const Opcional& a, const Opcional& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || a.valor == b.valor);
    }
    friend constexpr bool operator==(const Opcional& a, const std::optional<T>& b)
    {
        return a == Opcional(b);
    }
    friend constexpr bool operator==(const Opcional& a, std::nullopt_t) { return !a.has_value(); }

private:
    T valor;
};

static_assert(sizeof(Opcional<qint64>) == 8 && sizeof(Opcional<double>) == 8 && sizeof(Opcional<QDate>) == 8);
