-- The settings of the benchmark server that bear on its figures, for the results (scripts/bench.sh).
SELECT string_agg(name || '=' || current_setting(name), ', ' ORDER BY name)
FROM pg_settings
WHERE name IN ('fsync', 'synchronous_commit', 'full_page_writes', 'shared_buffers', 'work_mem',
               'maintenance_work_mem', 'effective_cache_size', 'wal_level', 'max_wal_size', 'jit');
